#!/usr/bin/env bash
# Builds and runs every benchmark program; an optional argument filters benchmarks by name.
# A program that fails is reported and the others still run; the exit status says whether any failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "$root/scripts/build.sh"
filter=${1:-.}

is_elf() { [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = '177ELF' ]; }

# The formatter comparison of save_bench runs the C# program bench/save builds, through mono.
if ! command -v mono >/dev/null 2>&1 || ! command -v mcs >/dev/null 2>&1; then
  echo "== formatter comparison skipped: mono and mcs are needed (scripts/install-deps.sh installs them)"
fi

failed=()
while read -r program; do
  if ! is_elf "$program"; then
    # bench/save/SaveInterop.exe is the formatter side of save_bench, which runs it through mono.
    echo "== $(basename "$program"): not a benchmark program of its own; save_bench runs it"
    continue
  fi
  echo "== $(basename "$program")"
  if ! "$program" --benchmark_filter="$filter" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true </dev/null; then
    failed+=("$(basename "$program")")
  fi
done < <(find "$build_dir/bench" -type f -executable -not -path '*/CMakeFiles/*' | sort)

if [ ${#failed[@]} -gt 0 ]; then
  echo "== failed: ${failed[*]}" >&2
  exit 1
fi
