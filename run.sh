#!/usr/bin/env bash
# Builds the game (Release) when needed and starts it; options go to maze unchanged.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./setup/install.sh
if [[ ! -f build/release/build.ninja ]]; then
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAZE_TESTS=OFF -DMAZE_BENCH=OFF >/dev/null
fi
cmake --build build/release --target maze -- -j"$(nproc)" >/dev/null
exec build/release/maze "$@"
