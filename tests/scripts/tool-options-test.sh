#!/usr/bin/env bash
# Each tool given: --help prints its usage and exits 0; an unknown option is one line on standard error
# and exit 2; neither writes anything where it runs (no folder named after the option).
set -uo pipefail
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "tool-options-test: FAIL: $*" >&2
  failures=$((failures + 1))
}
for tool in "$@"; do
  name="$(basename "$tool")"
  out="$(cd "$scratch" && "$tool" --help 2>&1)"
  status=$?
  [ $status -eq 0 ] || fail "$name --help exits $status"
  [[ "$out" == "usage: $name "* ]] || fail "$name --help says: $out"
  for option in --bogus -x --outdir=here; do
    err="$(cd "$scratch" && "$tool" "$option" 2>&1 >/dev/null)"
    status=$?
    [ $status -eq 2 ] || fail "$name $option exits $status"
    [ "$(wc -l <<<"$err")" -eq 1 ] && [[ "$err" == *"$option"* ]] || fail "$name $option says: $err"
  done
  # An option among plain arguments is refused too, before anything is made.
  err="$(cd "$scratch" && "$tool" out --bogus 2>&1 >/dev/null)"
  [ $? -eq 2 ] || fail "$name out --bogus is not refused: $err"
  [ -z "$(ls -A "$scratch")" ] || { fail "$name wrote $(ls -A "$scratch")"; rm -rf "${scratch:?}"/*; }
done
[ $failures -eq 0 ] || exit 1
echo "tool-options-test: ok ($# tools)"
