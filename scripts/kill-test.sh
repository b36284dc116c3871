#!/usr/bin/env bash
# The kill test: plays a headless season and kills it with SIGKILL at a random moment, again and again
# on the same data folder. After every kill the settings store must read (no "corrupt" line at the
# next start either) and the season must never stand behind where an earlier kill left it. A finished
# season starts over in a fresh folder.
#   bash scripts/kill-test.sh [RUNS]            (default 200; builds build/test first)
#   options before RUNS: --binary FILE --store-check FILE --max-delay SECONDS --seed N
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="" store_check="" max_delay="" seed=1 runs=200
while [ $# -gt 0 ]; do
  case "$1" in
    --binary) binary="$2"; shift 2 ;;
    --store-check) store_check="$2"; shift 2 ;;
    --max-delay) max_delay="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    -*) echo "kill-test.sh: unknown option $1" >&2; exit 2 ;;
    *) runs="$1"; shift ;;
  esac
done
if [ -z "$binary" ] || [ -z "$store_check" ]; then
  build="$root/build/test"
  [ -f "$build/build.ninja" ] ||
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTWAKE_SANITIZE=ON >/dev/null
  cmake --build "$build" --target frostwake store_check >/dev/null
  binary="$build/src/app/frostwake"
  store_check="$build/tests/store_check"
fi
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

work="$(mktemp -d "${TMPDIR:-/tmp}/frostwake-kill.XXXXXX")"
trap 'rm -rf "$work"' EXIT
RANDOM="$seed"

# How long a kill may wait: about two races' worth of the first run's pace, so kills land in the
# start-up, in races and in the saves between them.
if [ -z "$max_delay" ]; then max_delay=6; fi
max_ms="$(awk -v s="$max_delay" 'BEGIN { printf "%d", s * 1000 }')"

data="$work/data"
kills=0 bad=0 seasons=0 failed=0 last=-1 furthest=0
for run in $(seq 1 "$runs"); do
  delay_ms=$((50 + (RANDOM * 32768 + RANDOM) % max_ms))
  "$binary" --headless --autopilot --season --data-dir "$data" >"$work/out.txt" 2>&1 &
  pid=$!
  sleep "$(awk -v m="$delay_ms" 'BEGIN { printf "%.3f", m / 1000 }')"
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  status=0
  wait "$pid" 2>/dev/null || status=$?
  if [ "$status" -eq 137 ]; then
    kills=$((kills + 1))
  elif [ "$status" -ne 0 ]; then
    failed=$((failed + 1))
    echo "kill-test: run $run exited with status $status:" >&2
    tail -5 "$work/out.txt" >&2
  fi

  if grep -qiE "corrupt|could not be read" "$data/frostwake.log" 2>/dev/null; then
    bad=$((bad + 1))
    echo "kill-test: run $run started from a store it could not read:" >&2
    grep -iE "corrupt|could not be read" "$data/frostwake.log" >&2
  fi
  if ! line="$("$store_check" "$data" 2>&1)"; then
    bad=$((bad + 1))
    echo "kill-test: after run $run: $line" >&2
    rm -rf "$data"
    last=-1
    continue
  fi
  race_index="$(sed -n 's/.*RaceIndex=\([0-9-]*\).*/\1/p' <<<"$line")"
  tutorials="$(sed -n 's/.*Tutorials=\([0-9]*\).*/\1/p' <<<"$line")"
  season="$(sed -n 's/.*Season=\([0-9]*\).*/\1/p' <<<"$line")"
  # The two tutorials come before the season's first race.
  position=$((tutorials + race_index))
  if [ "$season" -gt 0 ] || [ "$status" -eq 0 ]; then
    seasons=$((seasons + 1))
    rm -rf "$data"
    last=-1
    continue
  fi
  if [ "$position" -lt "$last" ]; then
    bad=$((bad + 1))
    echo "kill-test: after run $run the season went back from position $last to $position ($line)" >&2
  fi
  last="$position"
  if [ "$position" -gt "$furthest" ]; then furthest="$position"; fi
done
echo "kill-test: runs=$runs kills=$kills bad-stores=$bad failed-runs=$failed seasons-finished=$seasons furthest-position=$furthest"
[ "$bad" -eq 0 ] && [ "$failed" -eq 0 ]
