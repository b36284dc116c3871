# Sourced by the window benchmarks: a scratch folder in $work, removed at exit, and a display: $DISPLAY
# when set, else a virtual X server of our own on a free display, stopped at exit. $1 names the caller in
# its messages.
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [[ -z "${DISPLAY:-}" ]]; then
  command -v Xvfb >/dev/null || { echo "$1: needs Xvfb or a DISPLAY" >&2; exit 1; }
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
fi
