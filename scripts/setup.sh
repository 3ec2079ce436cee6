#!/usr/bin/env bash
# Installs what the build needs when it is missing. Idempotent; quiet when all is present.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

packages=(
  cmake ninja-build g++ ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsndfile1-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra libpng-dev zlib1g-dev unicode-data python3
  libcairo2-dev
  libuv1 libicu72 libc-ares2 libnghttp2-14 libbrotli1 libssl3
  dpf-plugins-vst
  libegl-dev libgl-dev libgl1-mesa-dri libegl-mesa0
  libx11-dev libxcursor-dev libxtst-dev xvfb xauth
  libdbus-1-dev dbus-daemon
)
# clang and its fuzzer runtime only for the fuzzing build: PLX_FUZZ=1.
if [ "${PLX_FUZZ:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

apt_updated=0
apt_update_once() {
  if [ "$apt_updated" -eq 0 ]; then
    as_root apt-get update -qq
    apt_updated=1
  fi
}

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  apt_update_once
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# V8 comes from Debian's libnode build. Its packages conflict with the machine's
# Node.js, so they are unpacked into .deps/node instead of being installed.
node_dir="$top/.deps/node"
cache_dir="$top/.deps/cache"
if [ ! -f "$node_dir/.complete" ]; then
  echo "setup: unpacking libnode into .deps/node"
  mkdir -p "$cache_dir"
  for pkg in libnode108 libnode-dev; do
    if ! ls "$cache_dir"/${pkg}_*.deb >/dev/null 2>&1; then
      ( cd "$cache_dir" && apt-get download "$pkg" >/dev/null 2>&1 ) || {
        apt_update_once
        ( cd "$cache_dir" && apt-get download "$pkg" >/dev/null )
      }
    fi
  done
  rm -rf "$node_dir"
  mkdir -p "$node_dir"
  for deb in "$cache_dir"/libnode108_*.deb "$cache_dir"/libnode-dev_*.deb; do
    dpkg -x "$deb" "$node_dir"
  done
  test -f "$node_dir/usr/include/node/v8.h"
  touch "$node_dir/.complete"
fi
