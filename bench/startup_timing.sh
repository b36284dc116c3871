#!/usr/bin/env bash
# How fast a window run shows its first frame and the hub's first frame: runs the game in a window
# under Xvfb several times, each from a fresh data folder, and prints min / median / max of the
# "Startup:" lines it logs (milliseconds since the process started).
#
#   bench/startup_timing.sh [BINARY] [RUNS]
#
# BINARY defaults to build/release/src/app/frostwake (build it Release for real figures); RUNS to 7.
# Uses $DISPLAY when set, else starts its own Xvfb on a free display.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$here/build/release/src/app/frostwake}"
runs="${2:-7}"
if [[ ! -x "$binary" ]]; then
  echo "startup_timing: no game binary at $binary (build it, or pass its path)" >&2
  exit 1
fi

# shellcheck source=bench/window_session.sh
source "$(dirname "$0")/window_session.sh" startup_timing

first=()
hub=()
for i in $(seq "$runs"); do
  data="$work/data-$i"
  "$binary" --max-seconds 2 --data-dir "$data" >"$work/log-$i" 2>&1 || {
    echo "startup_timing: run $i failed:" >&2
    tail -5 "$work/log-$i" >&2
    exit 1
  }
  f=$(sed -n "s/.*Startup: first frame drawn after \([0-9]*\) ms.*/\1/p" "$work/log-$i" | head -1)
  h=$(sed -n "s/.*Startup: hub's first frame drawn after \([0-9]*\) ms.*/\1/p" "$work/log-$i" | head -1)
  if [[ -z "$f" || -z "$h" ]]; then
    echo "startup_timing: run $i logged no start-up lines" >&2
    exit 1
  fi
  first+=("$f")
  hub+=("$h")
done

# min median max of the numbers given
stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "min %d  median %d  max %d ms", v[1], v[int((NR + 1) / 2)], v[NR] }'; }
after_splash=()
for i in "${!hub[@]}"; do after_splash+=($((hub[i] - first[i] - 1000))); done

echo "runs: $runs ($binary)"
echo "first frame drawn:          $(stats "${first[@]}")   (target < 200)"
echo "hub's first frame drawn:    $(stats "${hub[@]}")"
echo "hub after the 1 s splash:   $(stats "${after_splash[@]}")   (target < 300)"
