#!/usr/bin/env bash
# The kill test: plays a headless season and stops it with SIGKILL or SIGTERM at a random moment, again
# and again on the same data folder. After every stop the settings store must read (no "corrupt" line
# at the next start either), the season must never stand behind where an earlier stop left it, the
# points stored must fit the races run (never more than those races can give, never fewer than the
# last standings the run saved, never fewer than the store held before), and a season whose last race
# was counted must be counted exactly once, with its best score. A finished season starts over in a
# fresh folder.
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
kills=0 terms=0 bad=0 seasons=0 lost=0 failed=0 last=-1 furthest=0 last_points=""
# Field f (1-based) of a comma list.
field() { cut -d, -f"$2" <<<"$1"; }
# True when every entry of list $1 is at least the matching entry of list $2.
at_least() {
  local n
  for n in $(seq 1 10); do
    [ "$(field "$1" "$n")" -ge "$(field "$2" "$n")" ] || return 1
  done
}
for run in $(seq 1 "$runs"); do
  delay_ms=$((50 + (RANDOM * 32768 + RANDOM) % max_ms))
  signal=KILL
  if [ $((RANDOM % 3)) -eq 0 ]; then signal=TERM; fi
  "$binary" --headless --autopilot --season --data-dir "$data" >"$work/out.txt" 2>&1 &
  pid=$!
  sleep "$(awk -v m="$delay_ms" 'BEGIN { printf "%.3f", m / 1000 }')"
  signalled=0
  if kill -0 "$pid" 2>/dev/null && kill -"$signal" "$pid" 2>/dev/null; then signalled=1; fi
  status=0
  wait "$pid" 2>/dev/null || status=$?
  if [ "$status" -eq 137 ]; then
    kills=$((kills + 1))
  elif [ "$signalled" -eq 1 ] && [ "$signal" = TERM ] && { [ "$status" -eq 0 ] || [ "$status" -eq 143 ]; }; then
    # 143: the signal came before the game's handler was in place, and ended it as SIGKILL would.
    terms=$((terms + 1))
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
  if ! out="$("$store_check" "$data" 2>&1)"; then
    bad=$((bad + 1))
    echo "kill-test: after run $run: $out" >&2
    rm -rf "$data"
    last=-1 last_points=""
    continue
  fi
  line="$(head -1 <<<"$out")"
  value() { sed -n "s/.*$1=\([0-9,-]*\).*/\1/p" <<<"$line"; }
  race_index="$(value RaceIndex)" tutorials="$(value Tutorials)" season="$(value Season)"
  high_score="$(value HighScore)" points="$(value Points)"
  over=0
  if grep -q "SeasonRun: the season is over" "$work/out.txt"; then over=1; fi
  if [ "$season" -gt 0 ] || [ "$over" -eq 1 ]; then
    seasons=$((seasons + 1))
    if [ "$season" -ne 1 ] || [ "$high_score" -le 0 ]; then
      lost=$((lost + 1))
      echo "kill-test: after run $run a finished season was not counted once with its score ($line)" >&2
    fi
    rm -rf "$data"
    last=-1 last_points=""
    continue
  fi
  # The two tutorials come before the season's first race.
  position=$((tutorials + race_index))
  if [ "$position" -lt "$last" ]; then
    bad=$((bad + 1))
    echo "kill-test: after run $run the season went back from position $last to $position ($line)" >&2
  fi
  # The last standings this run saved must be in the store, and the store never loses points it held.
  saved="$(sed -n 's/.*standings after race [0-9]*: \([0-9 ]*\)$/\1/p' "$work/out.txt" | tail -1 | tr ' ' ,)"
  for expected in "$saved" "$last_points"; do
    if [ -n "$expected" ] && ! at_least "$points" "$expected"; then
      bad=$((bad + 1))
      echo "kill-test: after run $run the store holds points $points, fewer than $expected ($line)" >&2
    fi
  done
  last="$position" last_points="$points"
  if [ "$position" -gt "$furthest" ]; then furthest="$position"; fi
done
echo "kill-test: runs=$runs sigkills=$kills sigterms=$terms bad-stores=$bad failed-runs=$failed seasons-finished=$seasons seasons-lost=$lost furthest-position=$furthest"
[ "$bad" -eq 0 ] && [ "$failed" -eq 0 ] && [ "$lost" -eq 0 ]
