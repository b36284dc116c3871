#!/usr/bin/env bash
# How fast a headless run gets through its first frame: runs `--headless --max-seconds 0.02` (one
# frame of 1/30 s) RUNS times from a fresh data folder and RUNS times from a warm one (a folder an
# earlier run has filled), and prints min / median / max of the milliseconds from the process's start
# to the end of that frame (its "Headless:" line) and to the process's exit.
#
#   bench/headless_startup.sh [--instructions] [BINARY] [RUNS]
#
# BINARY defaults to build/bench/src/app/frostwake (scripts/bench.sh builds it Release); RUNS to 15.
# The stopwatch is build/bench/bench/time_to_line (or $TIME_TO_LINE). With --instructions it also
# counts, under callgrind, the instructions of one warm run, all and in the dynamic loader, and the
# shared libraries the run loads (at start and opened later).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
instructions=0
if [[ "${1:-}" == "--instructions" ]]; then
  instructions=1
  shift
fi
binary="${1:-$here/build/bench/src/app/frostwake}"
runs="${2:-15}"
timer="${TIME_TO_LINE:-$here/build/bench/bench/time_to_line}"
for program in "$binary" "$timer"; do
  if [[ ! -x "$program" ]]; then
    echo "headless_startup: no program at $program (build it: bash scripts/bench.sh --list)" >&2
    exit 1
  fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

one_frame=(--headless --max-seconds 0.02)

# Prints "<ms to the first frame's end> <ms to exit>" of one run with the data folder given.
run() {
  local out
  out=$("$timer" "Headless: " "$binary" "${one_frame[@]}" --data-dir "$1")
  read -r frame total status <<<"$out"
  if [[ "$status" != 0 || "$frame" == "-1.000" ]]; then
    echo "headless_startup: a run failed (exit status $status): $binary ${one_frame[*]} --data-dir $1" >&2
    exit 1
  fi
  echo "$frame $total"
}

# min median max of the numbers given
stats() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "min %6.2f  median %6.2f  max %6.2f ms", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

# The program and its libraries in the page cache, as for any start but the machine's first.
run "$work/warm" >/dev/null

echo "runs: $runs of $binary ${one_frame[*]}"
for kind in fresh warm; do
  frames=()
  totals=()
  for i in $(seq "$runs"); do
    data="$work/warm"
    [[ "$kind" == fresh ]] && data="$work/fresh-$i"
    read -r frame total < <(run "$data")
    frames+=("$frame")
    totals+=("$total")
  done
  printf '%-5s data folder: first frame done  %s   (target < 10)\n' "$kind" "$(stats "${frames[@]}")"
  printf '%-5s data folder: process exited    %s\n' "$kind" "$(stats "${totals[@]}")"
done

if [[ "$instructions" == 1 ]]; then
  if ! command -v valgrind >/dev/null || ! command -v callgrind_annotate >/dev/null; then
    echo "headless_startup: --instructions needs valgrind" >&2
    exit 1
  fi
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
    "$binary" "${one_frame[@]}" --data-dir "$work/warm" >/dev/null 2>&1
  callgrind_annotate --inclusive=yes "$work/callgrind.out" 2>/dev/null >"$work/profile"
  total=$(awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }' "$work/profile")
  loader=$(awk '/rtld.c:_dl_start / { gsub(",", "", $1); print $1; exit }' "$work/profile")
  ours=$(awk '/:main \[/ { gsub(",", "", $1); print $1; exit }' "$work/profile")
  libraries=$(LD_DEBUG=libs "$binary" "${one_frame[@]}" --data-dir "$work/warm" 2>&1 | grep -c "calling init:" || true)
  printf 'instructions (one warm run to exit): %d M in all, %d M in the dynamic loader at start, %d M in main()\n' \
    $((total / 1000000)) $((${loader:-0} / 1000000)) $((${ours:-0} / 1000000))
  echo "shared libraries initialised: $libraries"
fi
