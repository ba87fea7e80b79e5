#!/usr/bin/env bash
# Builds every test with AddressSanitizer, UndefinedBehaviorSanitizer and the contract checks
# (MAZE_ASSERTS) and runs them all; then, when the browser build is there (./web.sh), the
# tests in a headless browser.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./setup/install.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMAZE_SANITIZE=ON -DMAZE_WERROR=ON -DMAZE_ASSERTS=ON \
  -DMAZE_BENCH=OFF -DCMAKE_CXX_FLAGS="-O1" >/dev/null
cmake --build build/test -- -j"$(nproc)"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/test --output-on-failure -j"$(nproc)" --timeout 300
if [[ -f build/web/index.html && -d build/web-npm/node_modules ]]; then
  node tests/web/browser-test.mjs build/web-npm build/web build/web-probe build/test/tests/nav_fixture
else
  echo "browser tests skipped: no browser build (./web.sh makes build/web)"
fi
