#!/usr/bin/env bash
# The folder-order check on small made-up trees: what it must let through, what it must stop, and
# that it names the file and the line. Usage: check-layers-test.sh [CHECK_SCRIPT].
set -uo pipefail
check="${1:-$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh}"
failures=0
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A tree of two layers (engine below game) and, inside game, low below high.
make_tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src/engine/math" "$work/src/game/low" "$work/src/game/high"
  printf '# lowest first\nengine  the engine\ngame    the game\n' >"$work/src/LAYERS"
  printf 'low   the bottom\n\n# a comment line\nhigh  the top  # with a comment\n' >"$work/src/game/LAYERS"
  printf '#pragma once\n#include <vector>\n' >"$work/src/engine/math/V.h"
  printf '#pragma once\n#include "engine/math/V.h"\n#include "game/low/A.h"\n' >"$work/src/game/low/B.h"
  printf '#pragma once\n// #include "game/high/C.h" is only a comment\n' >"$work/src/game/low/A.h"
  printf '#include "game/high/C.h"\n#include "game/low/A.h"\n#include "gtest/gtest.h"\n' >"$work/src/game/high/C.cpp"
}

# expect NAME STATUS [TEXT]: the check exits with STATUS and, when given, prints TEXT.
expect() {
  local name="$1" status="$2" text="${3:-}" out rc
  out="$(bash "$check" "$work/src" 2>&1)"
  rc=$?
  if [ "$rc" -ne "$status" ]; then
    echo "FAIL $name: exit $rc, wanted $status"$'\n'"$out"
    failures=$((failures + 1))
  elif [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: no \"$text\" in"$'\n'"$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

make_tree
expect "a tree that keeps its order passes" 0

make_tree
printf '#pragma once\n\n  #  include "game/high/C.h"\n' >"$work/src/game/low/A.h"
expect "an include up the order fails, naming file and line" 1 \
  'src/game/low/A.h:3: includes "game/high/C.h", but high sits above low in src/game/LAYERS'

make_tree
printf '#include "game/low/A.h"\n' >"$work/src/engine/math/V.cpp"
expect "a lower layer including a higher one fails" 1 \
  'src/engine/math/V.cpp:1: includes "game/low/A.h", but game sits above engine in src/LAYERS'

make_tree
mkdir -p "$work/src/game/stray" && printf '#include "game/low/A.h"\n' >"$work/src/game/stray/S.cpp"
expect "a folder missing from the order fails" 1 'src/game/stray: folder not in src/game/LAYERS'

make_tree
printf '#include "game/gone/G.h"\n' >>"$work/src/game/high/C.cpp"
expect "an include of a folder that is not in the order fails" 1 \
  'src/game/high/C.cpp:4: includes "game/gone/G.h", but gone is not in src/game/LAYERS'

make_tree
printf 'low  again\n' >>"$work/src/game/LAYERS"
expect "a folder listed twice fails" 1 'src/game/LAYERS: low is listed twice'

make_tree
mkdir -p "$work/src/game/high/deep" && printf '#include "game/high/C.h"\n#include "game/low/A.h"\n' \
  >"$work/src/game/high/deep/D.h"
printf '#include "game/high/deep/D.h"\n' >"$work/src/game/low/E.cpp"
expect "a subfolder counts as its top folder" 1 'src/game/low/E.cpp:1: includes "game/high/deep/D.h"'

rm -rf "$work/src" && mkdir -p "$work/src/game"
expect "no order at all fails" 1 "no LAYERS file"

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "all cases passed"
