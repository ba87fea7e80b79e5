#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (60 by default) on its
# corpus: ./fuzz.sh [SECONDS]. The seeds are in fuzz/corpus/TARGET; what the fuzzer adds goes
# to build/fuzz/corpus/TARGET, and a crash to build/fuzz/crashes/TARGET/ (make it a test).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
seconds="${1:-60}"
./setup/install.sh
./setup/install.sh setup/fuzz-packages.txt
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DMAZE_FUZZ=ON -DMAZE_TESTS=OFF -DMAZE_BENCH=OFF -DMAZE_PCH=OFF \
  -DCMAKE_CXX_FLAGS="-O1" >/dev/null
cmake --build build/fuzz --target fuzz_script_parser fuzz_store_load -- -j"$(nproc)" >/dev/null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
status=0
for target in script_parser store_load; do
  corpus="build/fuzz/corpus/$target"
  crashes="build/fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  dict=()
  if [[ -f "fuzz/$target.dict" ]]; then dict=(-dict="fuzz/$target.dict"); fi
  echo "fuzz: $target for $seconds s"
  build/fuzz/fuzz/fuzz_"$target" "${dict[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$crashes/" "$corpus" "fuzz/corpus/$target" || status=1
done
exit "$status"
