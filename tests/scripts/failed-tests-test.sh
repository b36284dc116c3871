#!/usr/bin/env bash
# The test command's rerun list: only a test whose checks passed and whose exit hit LeakSanitizer's
# tracer crash counts as "tracer"; a failed check, a timeout or a crash of any other kind stays "failed",
# and passed or skipped tests are not listed. Names come back as ctest knows them.
set -euo pipefail
script="$1"
junit='<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="(empty)" tests="6" failures="4">
	<testcase name="Every/Race.Clean/Oval  # GetParam() = &quot;Oval&quot;" classname="x" time="1" status="fail">
		<failure message=""/>
		<system-out>[       OK ] Every/Race.Clean/Oval
[  PASSED  ] 1 test.
Tracer caught signal 11: addr=0x0 pc=0x1 sp=0x2
==7==LeakSanitizer has encountered a fatal error.
</system-out>
	</testcase>
	<testcase name="Sound.Flaky" classname="Sound.Flaky" time="1" status="fail">
		<failure message=""/>
		<system-out>[  FAILED  ] Sound.Flaky (12 ms)
Tracer caught signal 11: addr=0x0 pc=0x1 sp=0x2
</system-out>
	</testcase>
	<testcase name="Store.Leaks" classname="Store.Leaks" time="1" status="fail">
		<failure message=""/>
		<system-out>==9==ERROR: LeakSanitizer: detected memory leaks
</system-out>
	</testcase>
	<testcase name="Season.Hangs" classname="Season.Hangs" time="600" status="fail">
		<failure message="Timeout"/>
	</testcase>
	<testcase name="Plain.Passes" classname="Plain.Passes" time="1" status="run">
		<system-out>Tracer caught signal 11 in a message the test printed
</system-out>
	</testcase>
	<testcase name="Window.Skips" classname="Window.Skips" time="0" status="notrun">
		<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
	</testcase>
</testsuite>'
expected='tracer Every/Race.Clean/Oval  # GetParam() = "Oval"
failed Sound.Flaky
failed Store.Leaks
failed Season.Hangs'
got="$(bash "$script" <<<"$junit")"
if [ "$got" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$got" >&2
  exit 1
fi
[ -z "$(bash "$script" <<<'<testsuite name="(empty)" tests="0"></testsuite>')" ] || { echo "a clean run lists tests" >&2; exit 1; }
