#!/usr/bin/env bash
# Installs the Debian packages Frostwake needs. Safe to run again: apt-get is only called when something
# is missing.
#   install-deps.sh          everything: build, run, test, benchmark and package (the test command)
#   install-deps.sh --game   only what building and playing the game needs (scripts/run.sh)
set -euo pipefail

game=(
  build-essential cmake ninja-build pkg-config
  libbullet-dev libsdl2-dev libepoxy-dev libopenal-dev libpugixml-dev
  libcurl4-openssl-dev libenet-dev libssl-dev libstb-dev libfontconfig-dev fonts-dejavu-core
  libgl1-mesa-dri libglx-mesa0 libegl1
)
# The tests, the benchmarks, the formatting check, the virtual display the rendering tests draw on, and
# the package's tools and validators.
develop=(
  clang-format libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  dpkg-dev file appstream desktop-file-utils
)

case "${1:-}" in
  --game) packages=("${game[@]}") ;;
  "") packages=("${game[@]}" "${develop[@]}") ;;
  *)
    echo "usage: install-deps.sh [--game]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
