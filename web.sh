#!/usr/bin/env bash
# Builds the game for phones' browsers (WebAssembly, WebGL 2) into build/web/, a static
# folder to put on any web server: ./web.sh
# Serves that folder on 127.0.0.1 (default port 8080): ./web.sh --serve [PORT]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
if [[ "${1:-}" == "--serve" ]]; then
  port="${2:-8080}"
  [[ -f build/web/index.html ]] || { echo "web: no build/web yet; run ./web.sh first" >&2; exit 1; }
  exec python3 web/serve.py build/web "$port"
fi
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EMCC_SKIP_SANITY_CHECK=1
./setup/web/install.sh
libs="$(./setup/web/libs.sh | tail -1)"

# The navigation module and the browser tests' driver, at the versions web/package-lock.json pins.
npm_dir=build/web-npm
mkdir -p "$npm_dir"
if ! cmp -s web/package-lock.json "$npm_dir/package-lock.json" || [[ ! -d "$npm_dir/node_modules" ]]; then
  cp web/package.json web/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
fi

if [[ ! -f build/web-cmake/build.ninja ]]; then
  emcmake cmake -S . -B build/web-cmake -G Ninja -DCMAKE_BUILD_TYPE=Release -DMAZE_TESTS=OFF \
    -DMAZE_BENCH=OFF -DMAZE_WEB_LIBS="$libs" >/dev/null
fi
# The game, and the navigation probe the browser tests run (build/web-probe, not shipped).
cmake --build build/web-cmake --target maze nav_probe -- -j"$(nproc)" >build/web-cmake.log 2>&1 ||
  { tail -40 build/web-cmake.log; exit 1; }

python3 web/assemble.py build/web-cmake "$npm_dir/node_modules" build/web
mkdir -p build/web-probe
cp build/web-cmake/nav_probe.js build/web-cmake/nav_probe.wasm tests/web/nav/probe.html build/web-probe/
echo "web: built build/web ($(du -sh build/web | cut -f1)); ./web.sh --serve to play it here"
