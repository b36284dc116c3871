#!/usr/bin/env bash
# Installs what the game needs to build and run, builds it (Release) and starts it. Arguments go to
# the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh" --game
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFROSTWAKE_TESTS=OFF -DFROSTWAKE_BENCH=OFF >/dev/null
cmake --build "$root/build/release" --target frostwake
exec "$root/build/release/src/app/frostwake" "$@"
