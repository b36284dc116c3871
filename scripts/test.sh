#!/usr/bin/env bash
# Installs what Frostwake needs, checks the formatting and the folders' include order, builds every
# test with AddressSanitizer and UndefinedBehaviorSanitizer (in build/test), builds the benchmarks, and
# runs every test: each alone under ctest, then each suite whole in one process, shuffled.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/check-format.sh"
bash "$root/scripts/check-layers.sh"

build="$root/build/test"
# -O1 and line tables only: the sanitizers' reports still name every file and line, and the build, most
# of the test command's time on a small machine, takes about a third less than at -O2 -g.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFROSTWAKE_SANITIZE=ON -DFROSTWAKE_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" >/dev/null
cmake --build "$build"

# Rendering tests want a display; without one, start a virtual one on a display number that is free
# (Xvfb picks it), so two runs on one machine do not collide.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  display_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 2400x1200x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill $xvfb_pid 2>/dev/null || true; rm -f "$display_file"' EXIT
  for _ in $(seq 300); do
    [ -s "$display_file" ] && break
    sleep 0.1
  done
  [ -s "$display_file" ] || { echo "test.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
jobs="$(nproc 2>/dev/null || echo 2)"
# Every suite once more, whole in one process and shuffled: a test that leans on what another left
# behind fails here, where ctest (one test a process) hides it. The seed is printed so a failing order
# can be replayed (SUITE --gtest_shuffle --gtest_random_seed=N); FROSTWAKE_TEST_SEED picks one. The
# tests that need the display alone (SERIAL in tests/CMakeLists.txt) run alone under ctest only.
whole_suites() {
  local seed="${FROSTWAKE_TEST_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}"
  local serial
  serial="$(sed -n 's/.*SERIAL "\([^"]*\)".*/\1/p' "$root/tests/CMakeLists.txt" | paste -sd: -)"
  echo "test.sh: each suite whole in one process, shuffled with --gtest_random_seed=$seed"
  local suite pids=() failed=0
  for suite in engine_tests game_tests content_tests app_tests; do
    "$build/tests/$suite" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 \
      ${serial:+"--gtest_filter=-$serial"} >"$build/$suite-whole.log" 2>&1 &
    pids+=($!)
  done
  local i=0
  for suite in engine_tests game_tests content_tests app_tests; do
    if wait "${pids[$i]}"; then
      echo "test.sh: $suite whole: $(grep -o '[0-9]* tests* from [0-9]* test suites* ran' "$build/$suite-whole.log")"
    elif grep -q "Tracer caught signal" "$build/$suite-whole.log" && grep -q "^\[  PASSED  \]" "$build/$suite-whole.log" &&
      ! grep -q "^\[  FAILED  \]" "$build/$suite-whole.log"; then
      # LeakSanitizer's tracer crashing at exit (below) after every test passed.
      echo "test.sh: $suite whole: every test passed; LeakSanitizer's tracer crashed at exit"
    else
      echo "test.sh: $suite whole, seed $seed: FAILED (see $build/$suite-whole.log)" >&2
      grep "^\[  FAILED  \]" "$build/$suite-whole.log" >&2 || tail -n 20 "$build/$suite-whole.log" >&2
      failed=1
    fi
    i=$((i + 1))
  done
  return $failed
}

results="$build/ctest-results.xml"
rm -f "$results"
# Failed tests' output is cut in the middle when long, so the sanitizer's last words at exit stay in.
if ctest --test-dir "$build" --output-on-failure -j "$jobs" --test-output-truncation middle \
  --output-junit "$results"; then
  whole_suites
  exit $?
fi
# LeakSanitizer's stop-the-world tracer now and then crashes at a test's exit on a loaded machine
# ("Tracer caught signal 11"): a fault of the sanitizer, not a leak. Only a test whose own output shows
# that crash, and whose checks all passed, is run again, up to three times (the crash hits some window
# tests often enough that once is not enough); any other failure fails the run as it is.
[ -s "$results" ] || { echo "test.sh: ctest wrote no results" >&2; exit 1; }
failed="$(bash "$root/scripts/failed-tests.sh" "$results")"
if [ -z "$failed" ] || grep -qv '^tracer ' <<<"$failed"; then
  grep -v '^tracer ' <<<"$failed" | sed 's/^failed /test.sh: failed: /' >&2 || true
  exit 1
fi
names="$(sed 's/^tracer //' <<<"$failed")"
sed 's/^/test.sh: LeakSanitizer'"'"'s tracer crashed at the exit of /' <<<"$names" >&2
# Exactly those tests: each name as a whole, its dots and brackets taken as they are.
pattern="^($(sed 's/[][\.*^$+?(){}|]/\\&/g' <<<"$names" | paste -sd '|'))\$"
ctest --test-dir "$build" --output-on-failure -R "$pattern" --repeat until-pass:3
whole_suites
