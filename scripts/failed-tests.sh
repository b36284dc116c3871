#!/usr/bin/env bash
# Lists the failed tests of a ctest JUnit file (ctest --output-junit), one a line: "tracer NAME" when
# the test's checks all passed and only LeakSanitizer's tracer crashed at its exit, "failed NAME" for
# every other failure. Reads the file named, or standard input.
set -euo pipefail
awk '
  function finish() {
    if (name != "" && status == "fail") print ((tracer && !checkFailed) ? "tracer " : "failed ") name
    name = ""
  }
  /<testcase / {
    finish()
    name = $0
    sub(/.*<testcase name="/, "", name)
    sub(/".*/, "", name)
    gsub(/&lt;/, "<", name); gsub(/&gt;/, ">", name); gsub(/&quot;/, "\"", name); gsub(/&apos;/, "\x27", name)
    gsub(/&amp;/, "\\&", name)
    status = $0
    if (!sub(/.* status="/, "", status)) status = ""
    sub(/".*/, "", status)
    tracer = 0
    checkFailed = 0
  }
  name != "" && /Tracer caught signal/ { tracer = 1 }
  name != "" && /\[  FAILED  \]/ { checkFailed = 1 }
  /<\/testcase>/ { finish() }
  END { finish() }
' "${1:-/dev/stdin}"
