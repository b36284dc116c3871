#!/usr/bin/env bash
# The long fuzz run: each reader of outside input (track files, the game's JSON, the settings store)
# fed mutations of the shipped track files for SECONDS (default 300) each, the three side by side, in
# the sanitized test build. A crash or hang keeps its input in build/test/fuzz-findings and the run
# goes on with the next seed; the figures are printed at the end.
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-300}"
build="$root/build/test"
[ -f "$build/build.ninja" ] ||
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTWAKE_SANITIZE=ON >/dev/null
cmake --build "$build" --target fuzz_inputs >/dev/null
fuzzer="$build/tests/fuzz_inputs"
findings="$build/fuzz-findings"
mkdir -p "$findings"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
work="$(mktemp -d "${TMPDIR:-/tmp}/frostwake-fuzz.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# One target for the whole time: after a crash or hang it starts again with the next seed.
fuzz_target() {
  local target="$1" runs=0 crashes=0 hangs=0 seed=1 status
  local end=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$end" ]; do
    status=0
    "$fuzzer" --target "$target" --seconds "$((end - SECONDS))" --seed "$seed" \
      --corpus "$root/data/tracks" --out "$findings" >"$work/$target.out" 2>"$work/$target.err" || status=$?
    local done_runs
    done_runs="$(sed -n 's/.*runs=\([0-9]*\).*/\1/p' "$work/$target.out" | tail -1)"
    runs=$((runs + ${done_runs:-0}))
    if [ "$status" -eq 3 ]; then
      hangs=$((hangs + 1))
    elif [ "$status" -ne 0 ]; then
      crashes=$((crashes + 1))
      echo "fuzz $target: crash with seed $seed:" >&2
      tail -20 "$work/$target.err" >&2
    fi
    seed=$((seed + 1))
  done
  echo "fuzz $target: runs=$runs crashes=$crashes hangs=$hangs seconds=$seconds"
}

for target in track json prefs; do
  fuzz_target "$target" >"$work/$target.summary" &
done
wait
cat "$work/track.summary" "$work/json.summary" "$work/prefs.summary"
! grep -qE "crashes=[1-9]|hangs=[1-9]" "$work"/*.summary
