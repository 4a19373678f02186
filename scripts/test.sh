#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# Windowed end-to-end tests need a display; give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  export BULWARK_XVFB=1
fi
jobs=$(nproc)
"$root/scripts/fuzz-nrbf.sh" 60
ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --timeout 600
