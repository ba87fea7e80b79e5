#!/usr/bin/env bash
# Builds Release and runs the benchmarks: ./bench.sh [FILTER]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./setup/install.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAZE_TESTS=OFF -DMAZE_BENCH=ON >/dev/null
cmake --build build/bench --target maze_bench -- -j"$(nproc)" >/dev/null
if [[ $# -gt 0 ]]; then
  exec build/bench/bench/maze_bench --benchmark_filter="$1"
fi
exec build/bench/bench/maze_bench
