#!/usr/bin/env bash
# Configures (once) and builds the game, the tools, the tests and the benchmarks.
# BUILD_DIR (default build/) and BUILD_TYPE (default RelWithDebInfo) may be set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
build_type=${BUILD_TYPE:-RelWithDebInfo}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@"
fi
cmake --build "$build_dir" --parallel "$(nproc)"
