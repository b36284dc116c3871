#!/usr/bin/env bash
# How fast whole headless races run, process start to exit: a 5-lap race with ten racers on each of
# the six tracks, each from a fresh data folder. Prints game seconds per wall second and per processor
# second (best of RUNS), instructions per game second, which does not depend on the machine's load
# (counted by `perf` where the machine lets it count them, else by callgrind, under a minute a race),
# and the heap allocations of the whole race (by valgrind's memcheck, when valgrind is there).
#
#   bench/race_speed.sh [BINARY] [RUNS] [TRACK...]
#
# BINARY defaults to build/bench/src/app/frostwake (scripts/bench.sh builds it Release); RUNS to 3;
# the tracks to all six. CPU=N pins every run to processor N (taskset), as a one-core figure wants.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$here/build/bench/src/app/frostwake}"
runs="${2:-3}"
tracks=("${@:3}")
if ((${#tracks[@]} == 0)); then tracks=(Oval Infinity OvalUp LoopForest Cliff Peak); fi
pin=()
if [[ -n "${CPU:-}" ]]; then pin=(taskset -c "$CPU"); fi
if [[ ! -x "$binary" ]]; then
  echo "race_speed: no game binary at $binary (build it, or pass its path)" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Processor time from perf's task clock (to the microsecond) where it runs, else from time(1), which
# counts in hundredths: a tenth of a race's time.
clock=time
if command -v perf >/dev/null && perf stat -x, -e task-clock true 2>&1 | grep -q '^[0-9.]*,msec,task-clock'; then
  clock=perf
fi
counter=none
if command -v perf >/dev/null && perf stat -x, -e instructions:u true 2>&1 | grep -q '^[0-9]'; then
  counter=perf
elif command -v valgrind >/dev/null; then
  counter=callgrind
fi

echo "processor time by: $clock; instructions counted by: $counter"
printf '%-10s %8s %8s %8s %7s %7s %13s %10s\n' track game_s wall_s cpu_s x_wall x_cpu instr/game_s allocs
for track in "${tracks[@]}"; do
  best=""
  best_cpu=""
  for i in $(seq "$runs"); do
    data="$work/$track-$i"
    start=$(date +%s.%N)
    # Processor time too: on a machine shared with other work it says more than the wall time.
    run=("${pin[@]}" "$binary" --headless --autopilot --race "$track" --laps 5 --data-dir "$data")
    if [[ $clock == perf ]]; then
      cpu=$(perf stat -x, -e task-clock "${run[@]}" 2>&1 >/dev/null |
        sed -n 's/^\([0-9.]*\),msec,task-clock.*/\1/p' | tail -1 | awk '{ print $1 / 1000 }')
    else
      cpu=$( { /usr/bin/time -f '%U %S' "${run[@]}" 2>&1 >/dev/null | tail -1 | awk '{ print $1 + $2 }'; } )
    fi
    end=$(date +%s.%N)
    wall=$(echo "$end - $start" | bc -l)
    if [[ -z "$best" ]] || (($(echo "$wall < $best" | bc -l))); then best=$wall; fi
    if [[ -z "$best_cpu" ]] || (($(echo "$cpu < $best_cpu" | bc -l))); then best_cpu=$cpu; fi
    game=$(sed -n 's/.*Headless: \([0-9.]*\) game seconds.*/\1/p' "$data/frostwake.log" | tail -1)
  done
  instr="-"
  data="$work/$track-count"
  args=(--headless --autopilot --race "$track" --laps 5 --data-dir "$data")
  count=""
  if [[ $counter == perf ]]; then
    count=$(perf stat -x, -e instructions:u "${pin[@]}" "$binary" "${args[@]}" 2>&1 >/dev/null |
      sed -n 's/^\([0-9]*\),.*instructions.*/\1/p' | tail -1)
  elif [[ $counter == callgrind ]]; then
    count=$("${pin[@]}" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$binary" "${args[@]}" 2>&1 >/dev/null |
      sed -n 's/.*Collected : \([0-9]*\).*/\1/p' | tail -1)
  fi
  [[ -n "$count" ]] && instr=$(echo "$count / $game" | bc)
  allocs="-"
  if command -v valgrind >/dev/null; then
    allocs=$("${pin[@]}" valgrind --tool=memcheck --leak-check=no "$binary" --headless --autopilot --race "$track" \
      --laps 5 --data-dir "$data-heap" 2>&1 >/dev/null |
      sed -n 's/.*total heap usage: \([0-9,]*\) allocs.*/\1/p' | tail -1 | tr -d ,)
  fi
  printf '%-10s %8.1f %8.3f %8.3f %7.0f %7.0f %13s %10s\n' "$track" "$game" "$best" "$best_cpu" \
    "$(echo "$game / $best" | bc -l)" "$(echo "$game / $best_cpu" | bc -l)" "$instr" "${allocs:--}"
done
