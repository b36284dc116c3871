#!/usr/bin/env bash
# Checks the game's Debian package as a player's machine would get it: its control fields and Depends,
# its file list, a stripped program, the desktop entry and metadata through their validators, and the
# extracted game racing from an unrelated folder on its own data.
#   package-test.sh [--games-layout] [--linked] --version V (PACKAGE.deb | --build-dir DIR)
# --build-dir makes the package from that build tree with cpack first (FROSTWAKE_PACKAGE, when set,
# names a package to check instead). --games-layout asks for /usr/games and /usr/share/games;
# --linked asks that every library the game uses is a needed library with its package in Depends.
# Exits 77 (skipped) without dpkg-deb.
set -euo pipefail

games_layout=0
linked=0
version=""
package="${FROSTWAKE_PACKAGE:-}"
build_dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --games-layout) games_layout=1 ;;
    --linked) linked=1 ;;
    --version) version="$2"; shift ;;
    --build-dir) build_dir="$2"; shift ;;
    -*) echo "package-test: unknown option $1" >&2; exit 2 ;;
    *) package="$1" ;;
  esac
  shift
done

for tool in dpkg-deb dpkg-query readelf; do
  command -v "$tool" >/dev/null || { echo "package-test: skipped, no $tool"; exit 77; }
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "package-test: FAIL: $*" >&2
  failures=$((failures + 1))
}

if [ -z "$package" ]; then
  [ -n "$build_dir" ] || { echo "package-test: no package and no --build-dir" >&2; exit 2; }
  cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$scratch/cpack" >"$scratch/cpack.txt" 2>&1 ||
    { cat "$scratch/cpack.txt" >&2; echo "package-test: cpack failed" >&2; exit 1; }
  package="$(ls "$scratch"/cpack/*.deb)"
fi
[ -f "$package" ] || { echo "package-test: no package at $package" >&2; exit 1; }
echo "package-test: checking $package"

# The control fields.
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = frostwake ] || fail "Package is '$(field Package)'"
[ -z "$version" ] || [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Description)" ] || fail "no Description"
depends="$(field Depends)"
echo "package-test: Depends: $depends"
dependencies="$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/ //g')"
has_dependency() { grep -qx -- "$1" <<<"$dependencies"; }
for p in fonts-dejavu-core libgl1; do has_dependency "$p" || fail "Depends has no $p"; done

# The files.
dpkg-deb -c "$package" | awk '{print $6}' | sed 's|^\./|/|' >"$scratch/files.txt"
if [ $games_layout -eq 1 ]; then
  bin=/usr/games/frostwake data=/usr/share/games/frostwake
else
  bin=/usr/bin/frostwake data=/usr/share/frostwake
fi
expected=("$bin" /usr/share/applications/frostwake.desktop /usr/share/metainfo/org.example.frostwake.metainfo.xml
  /usr/share/man/man6/frostwake.6.gz)
for size in 16 22 24 32 48 64 128 256 512; do expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/frostwake.png"); done
for track in Oval Infinity OvalUp LoopForest Cliff Peak; do expected+=("$data/tracks/$track.json"); done
for f in "${expected[@]}"; do grep -qx "$f" "$scratch/files.txt" || fail "no $f in the package"; done
# Nothing of the desktop's below the game's data, nothing below /usr/local.
if grep -E "^/usr/share/games/(applications|icons|metainfo|man)|^$data/(desktop|metainfo|man)/|^/usr/local" \
  "$scratch/files.txt"; then
  fail "files in the wrong place (above)"
fi

root="$scratch/root"
dpkg-deb -x "$package" "$root"
[ -x "$root$bin" ] || { echo "package-test: $failures failures, and no program to look at" >&2; exit 1; }
# grep reads to the end (no -q), so readelf is never cut off by a closed pipe.
if readelf -S --wide "$root$bin" | grep '\.symtab' >/dev/null; then fail "$bin is not stripped"; fi

# Every library the program needs comes from a package its Depends names.
needed="$(readelf -d "$root$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')"
for soname in $needed; do
  # awk reads the whole list (no early exit): with pipefail, ldconfig cut off by a closed pipe would end
  # the script without a word.
  path="$(/sbin/ldconfig -p | awk -v n="$soname" '$1 == n && /x86-64/ && !found {print $NF; found = 1}')"
  [ -n "$path" ] || { fail "$soname is not installed"; continue; }
  # With a merged /usr the package may name either path.
  owner=""
  for candidate in "$path" "$(readlink -f "$path")" "/usr$path"; do
    [ -n "$owner" ] || owner="$( (dpkg-query -S "$candidate" 2>/dev/null || true) | sed -n '1s/:.*//p')"
  done
  [ -n "$owner" ] || { fail "no package holds $soname"; continue; }
  has_dependency "$owner" || fail "$soname comes from $owner, which Depends does not name"
done
if [ $linked -eq 1 ]; then
  for lib in libSDL2 libopenal libfontconfig libcurl libenet libpugixml libcrypto; do
    grep -q "^$lib[-.]" <<<"$needed" || fail "$lib is not a needed library of the program"
  done
fi

# The desktop entry and the metadata pass their validators.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/frostwake.desktop" || fail "desktop-file-validate"
else
  echo "package-test: no desktop-file-validate, desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net "$root" >"$scratch/appstream.txt" 2>&1 ||
    { cat "$scratch/appstream.txt" >&2; fail "appstreamcli validate-tree"; }
else
  echo "package-test: no appstreamcli, metadata not validated"
fi
gzip -t "$root/usr/share/man/man6/frostwake.6.gz" || fail "the manual page does not decompress"

# The extracted game races from a folder that has nothing to do with it, on the data beside it.
mkdir "$scratch/elsewhere"
run() { (cd "$scratch/elsewhere" && env -u FROSTWAKE_ASSETS -u DISPLAY "$root$bin" "$@"); }
[ "$(run --version)" = "frostwake ${version:-$(field Version)}" ] || fail "--version says '$(run --version)'"
if run --headless --autopilot --race Oval --laps 1 --data-dir "$scratch/data" --report "$scratch/report.json" \
  >"$scratch/race.txt" 2>&1; then
  grep -q '"finished":true' "$scratch/report.json" || fail "the race did not finish: $(cat "$scratch/report.json")"
  grep -q "Assets: $(readlink -f "$root$data")" "$scratch/data/frostwake.log" ||
    fail "the race did not use the package's data: $(grep Assets "$scratch/data/frostwake.log")"
  echo "package-test: the extracted game raced Oval: $(grep -o '"places":\[[^]]*\]' "$scratch/report.json")"
else
  cat "$scratch/race.txt" >&2
  fail "the extracted game's race failed"
fi
[ -z "$(ls -A "$scratch/elsewhere")" ] || fail "the game wrote into its working folder"

[ $failures -eq 0 ] || { echo "package-test: $failures failures" >&2; exit 1; }
echo "package-test: ok"
