#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# The save-file reader is fuzzed for a bounded time on every run (its corpus is replayed first).
"$root/scripts/fuzz-nrbf.sh" 60
# Windowed end-to-end runs start their own virtual display (xvfb-run) when there is none.
jobs=$(nproc)
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --timeout 600
