#!/usr/bin/env bash
# Fails when a C++ file includes from a folder above its own, as written in a LAYERS file: one folder a
# line, lowest first, each with its job. A folder may include its own files and those of the folders
# listed before it. Checks every LAYERS file in src/ and src/*/ (src/game/LAYERS and any added later)
# and names each offending file and line. Usage: check-layers.sh [SRC_DIR] (default: the repo's src/).
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"
# Named from the folder above src, so every message reads "src/game/...:LINE".
cd "$(dirname "$src")"
src="$(basename "$src")"
layer_files=()
for f in "$src"/LAYERS "$src"/*/LAYERS; do [ -f "$f" ] && layer_files+=("$f"); done
[ ${#layer_files[@]} -gt 0 ] || { echo "check-layers: no LAYERS file under $src" >&2; exit 1; }

bad=0
for layers in "${layer_files[@]}"; do
  dir="$(dirname "$layers")"
  # The include prefix of the folders: "game/" for src/game, none for src itself.
  prefix="${dir#"$src"}"
  prefix="${prefix#/}"
  [ -n "$prefix" ] && prefix="$prefix/"
  mapfile -t files < <(find "$dir" -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | sort)
  # awk reads the order first, then every file, and reports what breaks it.
  if ! awk -v prefix="$prefix" -v dir="$dir/" -v layers="$layers" '
    FNR == 1 { file = FILENAME }
    NR == FNR {
      sub(/#.*/, "")
      if (NF == 0) next
      if ($1 in rank) { printf "%s: %s is listed twice\n", layers, $1; failed = 1; next }
      rank[$1] = ++count
      next
    }
    FNR == 1 {
      rel = substr(file, length(dir) + 1)
      own = rel; sub(/\/.*/, "", own)
      if (!(own in rank) && !(own in unlisted)) {
        printf "%s%s: folder not in %s\n", dir, own, layers; unlisted[own] = 1; failed = 1
      }
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      path = $0
      sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", path); sub(/".*/, "", path)
      if (substr(path, 1, length(prefix)) != prefix) next
      rest = substr(path, length(prefix) + 1)
      if (rest !~ /\//) next
      to = rest; sub(/\/.*/, "", to)
      if (!(to in rank)) {
        # From src/ itself only the listed layers count: other includes are libraries.
        if (prefix == "") next
        printf "%s:%d: includes \"%s\", but %s is not in %s\n", file, FNR, path, to, layers; failed = 1; next
      }
      if ((own in rank) && rank[to] > rank[own]) {
        printf "%s:%d: includes \"%s\", but %s sits above %s in %s\n", file, FNR, path, to, own, layers
        failed = 1
      }
    }
    END { exit failed }
  ' "$layers" "${files[@]}"; then
    bad=1
  fi
done
if [ "$bad" -ne 0 ]; then
  echo "check-layers: includes against the folder order (move the file, or raise an event the higher folder listens to)" >&2
  exit 1
fi
echo "check-layers: ${#layer_files[@]} folder order(s) kept"
