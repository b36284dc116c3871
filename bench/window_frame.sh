#!/usr/bin/env bash
# What a race frame costs in a window: runs a ten-racer race on a track at 1280x720 under Xvfb
# (Mesa's llvmpipe), frame cap and vsync off, held to two cores (taskset and LP_NUM_THREADS=2), and
# prints min / median / max of the frames per second, the process's CPU milliseconds a frame and the
# cores it kept busy, from the "Frames:" line of --frame-stats (the frames after the start). Every run races
# --seed 1, the race bench_race_frame draws (its effects:0 figures are this script's on the Oval).
#
#   bench/window_frame.sh [BINARY] [RUNS] [TRACK]
#
# BINARY defaults to build/release/src/app/frostwake (build it Release for real figures); RUNS to 3;
# TRACK to Oval. FRAME_BENCH_DETAIL=low measures the options' low detail. Sound mixes through OpenAL Soft's null output. Uses $DISPLAY when set, else starts
# its own Xvfb on a free display.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$here/build/release/src/app/frostwake}"
runs="${2:-3}"
track="${3:-Oval}"
cores="${FRAME_BENCH_CORES:-0,1}"
measure_from=4    # game seconds: the countdown is over and the racers are moving
measure_to=16
if [[ ! -x "$binary" ]]; then
  echo "window_frame: no game binary at $binary (build it, or pass its path)" >&2
  exit 1
fi
command -v taskset >/dev/null || { echo "window_frame: needs taskset (util-linux)" >&2; exit 1; }

# shellcheck source=bench/window_session.sh
source "$(dirname "$0")/window_session.sh" window_frame

fps=()
cpu=()
busy=()
detail="${FRAME_BENCH_DETAIL:-high}"
for i in $(seq "$runs"); do
  mkdir -p "$work/data-$i"
  [[ "$detail" == low ]] && printf 'i\tDetail\t0\n' >"$work/data-$i/prefs"
  LP_NUM_THREADS=2 ALSOFT_DRIVERS=null taskset -c "$cores" "$binary" --race "$track" --seed 1 --autopilot --size 1280x720 \
    --no-frame-cap --frame-stats "$measure_from" --max-seconds "$measure_to" --data-dir "$work/data-$i" \
    >"$work/log-$i" 2>&1 || {
    echo "window_frame: run $i failed:" >&2
    tail -5 "$work/log-$i" >&2
    exit 1
  }
  line=$(grep -m1 'Frames: [0-9]' "$work/log-$i" || true)
  if [[ -z "$line" ]]; then
    echo "window_frame: run $i logged no frame line" >&2
    tail -5 "$work/log-$i" >&2
    exit 1
  fi
  fps+=("$(sed -n 's/.*: \([0-9.]*\) fps.*/\1/p' <<<"$line")")
  cpu+=("$(sed -n 's/.* \([0-9.]*\) ms CPU a frame.*/\1/p' <<<"$line")")
  busy+=("$(sed -n 's/.* \([0-9.]*\) cores.*/\1/p' <<<"$line")")
done

# min median max of the numbers given
stats() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { printf "min %.2f  median %.2f  max %.2f", v[1], v[int((NR + 1) / 2)], v[NR] }'; }

echo "runs: $runs, $track, $detail detail, 1280x720, ten racers, cores $cores, from ${measure_from} s to ${measure_to} s of game time ($binary)"
echo "frames per second:     $(stats "${fps[@]}")   (target 60)"
echo "CPU ms a frame:        $(stats "${cpu[@]}")   (all threads)"
echo "cores busy:            $(stats "${busy[@]}")   (at most 2)"
