#!/usr/bin/env bash
# Builds and runs every benchmark program; an optional argument filters benchmarks by name.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$root/scripts/build.sh"
filter=${1:-.}
find "$build_dir/bench" -type f -executable -not -path '*/CMakeFiles/*' | sort | while read -r program; do
  echo "== $(basename "$program")"
  "$program" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
