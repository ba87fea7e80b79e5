#!/usr/bin/env bash
# Builds the C and C++ libraries the game links for the browser from Debian's source
# packages with Emscripten: SDL2, Bullet (collision, dynamics, linear math) and SQLite's
# amalgamation, plus stb's implementations from libstb-dev's headers. The result goes to a
# cache folder outside the clone, named after the library versions, the compiler and this
# script, so a later run (or a fresh clone on the same machine) reuses it.
# Prints the folder (the install prefix) on its last line.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="$(nproc)"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EMCC_SKIP_SANITY_CHECK=1

srcver() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }
sdl_ver="$(srcver libsdl2)"
bullet_ver="$(srcver bullet)"
sqlite_ver="$(srcver sqlite3)"
stb_ver="$(dpkg-query -W -f='${Version}' libstb-dev)"
emcc_ver="$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')"
if [[ -z "$sdl_ver" || -z "$bullet_ver" || -z "$sqlite_ver" ]]; then
  echo "web libs: apt has no source package lines (deb-src); run setup/web/install.sh" >&2
  exit 1
fi
key="$(printf '%s\n' "$sdl_ver" "$bullet_ver" "$sqlite_ver" "$stb_ver" "$emcc_ver" \
  "$(cat "${BASH_SOURCE[0]}" "$here"/*.c "$here"/*.cmake 2>/dev/null)" | sha256sum | cut -c1-16)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/maze-web"
prefix="$cache/libs-$key"
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web libs: $*" >&2; }
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix/lib" "$prefix/include" "$prefix/lib/pkgconfig"
cd "$work"
start=$SECONDS

fetch() {  # fetch SOURCE-PACKAGE: unpacked source tree path on stdout
  mkdir -p "src-$1" && (cd "src-$1" && apt-get source -qq "$1" >/dev/null 2>&1 ||
    { apt-get source --download-only -qq "$1" >/dev/null && dpkg-source -x --no-check ./*.dsc >/dev/null; })
  find "$work/src-$1" -mindepth 1 -maxdepth 1 -type d | head -1
}

build_sdl() {
  local src
  src="$(fetch libsdl2)"
  # The results of SDL's configure checks under this Emscripten, so the checks do not each
  # start the compiler (they are most of the library build time). Kept only when the
  # versions match the ones they were taken with; otherwise every check runs.
  local seed=()
  if [[ -f "$here/sdl2-checks.cmake" && "$sdl_ver" == 2.26.5* && "$emcc_ver" == 3.1.6 ]]; then seed=(-C "$here/sdl2-checks.cmake"); fi
  emcmake cmake "${seed[@]}" -S "$src" -B sdl-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_POWER=OFF \
    -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_HIDAPI=OFF -DSDL_DISKAUDIO=OFF \
    -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF >sdl-configure.log
  cmake --build sdl-build -j"$jobs" >sdl-build.log
  cmake --install sdl-build >/dev/null
}

build_bullet() {
  local src
  src="$(fetch bullet)"
  emcmake cmake -S "$src" -B bullet-build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF -DINSTALL_LIBS=ON \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF >bullet-configure.log
  cmake --build bullet-build -j"$jobs" --target BulletDynamics BulletCollision LinearMath \
    >bullet-build.log
  local inc="$prefix/include/bullet"
  mkdir -p "$inc"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$inc" \;)
  find bullet-build -name 'lib*.a' -exec cp {} "$prefix/lib/" \;
  cat >"$prefix/lib/pkgconfig/bullet.pc" <<PC
prefix=$prefix
Name: bullet
Description: Bullet physics (collision, dynamics, linear math) for the browser
Version: ${bullet_ver%%+*}
Cflags: -I\${prefix}/include/bullet
Libs: -L\${prefix}/lib -lBulletDynamics -lBulletCollision -lLinearMath
PC
}

build_sqlite() {
  local src
  src="$(fetch sqlite3)"
  mkdir -p sqlite-build
  (cd sqlite-build && "$src/configure" --disable-tcl >sqlite-configure.log 2>&1 &&
    make -j"$jobs" sqlite3.c >sqlite-make.log 2>&1)
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c sqlite-build/sqlite3.c -o sqlite-build/sqlite3.o
  emar rcs "$prefix/lib/libsqlite3.a" sqlite-build/sqlite3.o
  cp sqlite-build/sqlite3.h "$prefix/include/"
}

build_stb() {
  emcc -O2 -I/usr/include/stb -c "$here/stb_impl.c" -o stb_impl.o
  emar rcs "$prefix/lib/libstb.a" stb_impl.o
}

log "building SDL2 $sdl_ver, Bullet $bullet_ver, SQLite $sqlite_ver with emcc $emcc_ver into $prefix"
# The four builds are independent: run them side by side and wait for each.
build_sdl & p1=$!
build_bullet & p2=$!
build_sqlite & p3=$!
build_stb & p4=$!
fail=0
for p in $p1 $p2 $p3 $p4; do wait "$p" || fail=1; done
if ((fail)); then
  log "a library build failed; logs in $work"
  exit 1
fi
rm -rf "$work"
touch "$prefix/.complete"
log "libraries built in $((SECONDS - start)) s"
echo "$prefix"
