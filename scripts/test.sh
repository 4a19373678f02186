#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, then runs the tests again in a
# sanitizer build. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
asan_dir=${ASAN_BUILD_DIR:-$root/build-asan}
jobs=$(nproc)
# Each step says how long it took, so that a slow run shows where its time went.
step() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "test: $name took $((SECONDS - start)) s"
}
step "installing" "$root/scripts/install-deps.sh"
step "the build" "$root/scripts/build.sh"
# The save-file reader is fuzzed for a bounded time on every run (its corpus is replayed first).
step "fuzzing" "$root/scripts/fuzz-nrbf.sh" 60
# Windowed end-to-end runs start their own virtual display (xvfb-run) when there is none.
step "the tests" ctest --test-dir "$build_dir" --output-on-failure --parallel "$jobs" --timeout 600

# The sanitizer pass: the game and its tests again with AddressSanitizer and UndefinedBehaviorSanitizer
# (no benchmarks), so that a use-after-free, an overflow, a leak or undefined behaviour fails the run.
# The unit tests and the headless end-to-end runs (a reset during play, a boss stage, a stage played
# to game over, ...) run the sanitized game; the first report ends the process with a failure.
# Windowed runs stay out: the GL drivers and the display libraries they load leak on their own.
BUILD_DIR=$asan_dir step "the sanitizer build" "$root/scripts/build.sh" -DBULWARK_SANITIZE=ON -DBULWARK_BUILD_BENCH=OFF
if ! grep -q '^BULWARK_SANITIZE:BOOL=ON$' "$asan_dir/CMakeCache.txt"; then
  echo "test: $asan_dir is not a sanitizer build (BULWARK_SANITIZE is off); remove it and run again" >&2
  exit 1
fi
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
step "the sanitizer tests" ctest --test-dir "$asan_dir" --output-on-failure --parallel "$jobs" --timeout 900 \
  --exclude-regex Windowed
