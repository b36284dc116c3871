#!/usr/bin/env bash
# How much memory a window season holds: plays the season from a fresh data folder on the autopilot
# in a window under Xvfb (Mesa's llvmpipe), frame cap off so game time runs as fast as frames draw,
# and prints the process's resident memory (VmRSS) and its peak so far (VmHWM) at the hub and as each
# race's results open. The peak must stop growing once every track has been raced.
#
#   bench/window_memory.sh [BINARY] [RACES] [SIZE]
#
# BINARY defaults to build/release/src/app/frostwake; RACES (default 26: the two tutorials and the
# season's 24) stops the run after that many results; SIZE (default 1280x720) is the window's.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$here/build/release/src/app/frostwake}"
races="${2:-26}"
size="${3:-1280x720}"
if [[ ! -x "$binary" ]]; then
  echo "window_memory: no game binary at $binary (build it, or pass its path)" >&2
  exit 1
fi

# shellcheck source=bench/window_session.sh
source "$(dirname "$0")/window_session.sh" window_memory

mkdir -p "$work/data"
ALSOFT_DRIVERS=null "$binary" --autopilot --season --no-frame-cap --size "$size" --data-dir "$work/data" \
  >"$work/log" 2>&1 &
game=$!
kb() { sed -n "s/^$1:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$game/status" 2>/dev/null; }
mb() { awk -v k="$1" 'BEGIN { printf "%.0f", k / 1024 }'; }

echo "window season on the autopilot, $size, frame cap off ($binary)"
printf '%-6s %-12s %9s %9s\n' "step" "track" "RSS MB" "peak MB"
seen=0
hub_done=0
track=""
while kill -0 "$game" 2>/dev/null; do
  # The track a race runs on is the scene loaded after the loader; results follow its race.
  mapfile -t scenes < <(grep -o '^Scene: [A-Za-z]*' "$work/log" | cut -d' ' -f2)
  for ((k = seen; k < ${#scenes[@]}; ++k)); do
    s="${scenes[$k]}"
    case "$s" in
      Hub)
        if ((hub_done == 0)); then
          sleep 2
          printf '%-6s %-12s %9s %9s\n' hub - "$(mb "$(kb VmRSS)")" "$(mb "$(kb VmHWM)")"
          hub_done=1
        fi
        ;;
      Splash | PreRace | Loader) ;;
      Results)
        results=$((${results:-0} + 1))
        printf '%-6s %-12s %9s %9s\n' "$results" "$track" "$(mb "$(kb VmRSS)")" "$(mb "$(kb VmHWM)")"
        if ((results >= races)); then
          kill "$game" 2>/dev/null || true
          break 2
        fi
        ;;
      *) track="$s" ;;
    esac
  done
  seen=${#scenes[@]}
  sleep 0.5
done
wait "$game" 2>/dev/null || true
