#!/usr/bin/env bash
# Builds the MS-NRBF reader fuzzer with clang in build-fuzz/, replays the seed corpus, then fuzzes
# for SECONDS (default 60). Exits non-zero when the fuzzer finds a crash; the input is kept in
# build-fuzz/ as crash-*.
set -euo pipefail
seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
out=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seeds=$root/tests/engine/nrbf/corpus
mkdir -p "$out/corpus"

sources=(
  "$root"/src/engine/nrbf/*.cpp
  "$root/src/save/SaveCodec.cpp"
  "$root/tests/engine/nrbf/NrbfFuzzer.cpp"
)
fuzzer=$out/nrbf-fuzzer
if [ ! -x "$fuzzer" ] || [ -n "$(find "$root/src" "$root/tests/engine/nrbf" \( -name '*.h' -o -name '*.cpp' \) -newer "$fuzzer" -print -quit)" ]; then
  echo "fuzz-nrbf: building $fuzzer"
  clang++-14 -std=c++20 -O1 -g -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$root/src" "${sources[@]}" -lfmt -o "$fuzzer"
fi

echo "fuzz-nrbf: replaying the seed corpus"
"$fuzzer" -runs=0 "$seeds"

# A fixed seed (FUZZ_SEED, default 1) and a cap on the runs (FUZZ_RUNS) make a run repeat the same
# inputs: a slower machine tries a prefix of what a faster one tries, so a green run stays green.
# Pick another seed or more runs to explore.
echo "fuzz-nrbf: fuzzing for ${seconds}s, at most ${FUZZ_RUNS:-400000} runs (seed ${FUZZ_SEED:-1})"
"$fuzzer" -seed="${FUZZ_SEED:-1}" -runs="${FUZZ_RUNS:-400000}" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/" -print_final_stats=1 "$out/corpus" "$seeds" 2>"$out/fuzz.log" || {
  tail -n 40 "$out/fuzz.log"
  exit 1
}
grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$out/fuzz.log" | tail -n 2
