#!/usr/bin/env bash
# Builds the Debian package build/package/frostwake_<version>_amd64.deb: a Release build (in
# build/package) in the Debian games layout (/usr/games/frostwake, its data in /usr/share/games/frostwake)
# with every library linked normally, so dpkg-shlibdeps finds the whole Depends line; then checks the
# package as tests/scripts/package-test.sh does (extracted, validated and raced from elsewhere).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

build="$root/build/package"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DFROSTWAKE_TESTS=OFF -DFROSTWAKE_BENCH=OFF -DFROSTWAKE_WERROR=ON -DFROSTWAKE_LINK_SHARED=ON \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games >/dev/null
cmake --build "$build"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
arch="$(dpkg --print-architecture)"
rm -f "$build/frostwake_${version}_${arch}.deb"
(cd "$build" && cpack -G DEB -B "$build" >/dev/null)
package="$build/frostwake_${version}_${arch}.deb"
bash "$root/tests/scripts/package-test.sh" --games-layout --linked --version "$version" "$package"
echo "package: $package"
