#!/usr/bin/env bash
# Installs what Frostwake needs, builds the benchmarks optimised (Release, in build/bench) and runs
# them all. `bench.sh --list` names the programs; `bench.sh NAME [ARGS...]` runs one with Google
# Benchmark's arguments, e.g. `bench.sh bench_race --benchmark_filter=Oval`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"

build="$root/build/bench"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFROSTWAKE_TESTS=OFF -DFROSTWAKE_BENCH=ON >/dev/null
cmake --build "$build"

mapfile -t programs < <(find "$build/bench" -maxdepth 1 -type f -executable -name 'bench_*' -printf '%f\n' | sort)
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${programs[@]}"
  exit 0
fi
if [ $# -gt 0 ]; then
  name="$1"
  shift
  if [ ! -x "$build/bench/$name" ]; then
    echo "bench.sh: no benchmark named '$name'; these are built: ${programs[*]}" >&2
    exit 2
  fi
  exec "$build/bench/$name" "$@"
fi
for p in "${programs[@]}"; do
  echo "== $p"
  "$build/bench/$p"
done
