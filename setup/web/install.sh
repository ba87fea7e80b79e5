#!/usr/bin/env bash
# Installs what the browser build and its tests need from Debian (sudo when not root): the
# Emscripten toolchain, Chromium for the browser tests, Node and npm, and the headers the
# game shares with the desktop build. Adds deb-src lines to apt's sources when there are
# none, so the libraries can be built from Debian's source packages.
set -euo pipefail
sudo=""
if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
need_update=0
if [[ "$(apt-cache showsrc libsdl2 2>/dev/null | grep -c '^Version:')" == 0 ]]; then
  sources=/etc/apt/sources.list.d/debian.sources
  if [[ -f "$sources" ]] && grep -q '^Types: deb$' "$sources"; then
    echo "setup: adding deb-src to $sources"
    $sudo sed -i 's/^Types: deb$/Types: deb deb-src/' "$sources"
  elif [[ -f /etc/apt/sources.list ]] && grep -q '^deb ' /etc/apt/sources.list; then
    echo "setup: adding deb-src lines to /etc/apt/sources.list"
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee -a /etc/apt/sources.list >/dev/null
  fi
  need_update=1
fi
pkgs=(emscripten chromium dpkg-dev cmake ninja-build python3 libglm-dev libstb-dev
  fonts-dejavu-core)
command -v node >/dev/null || pkgs+=(nodejs)
command -v npm >/dev/null || pkgs+=(npm)
missing=()
for pkg in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done
if ((need_update || ${#missing[@]})); then $sudo apt-get update -qq; fi
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
