#!/usr/bin/env bash
# Shared set-up of ./run and ./test: install what is missing, configure once, build incrementally.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsqlite3-dev sqlite3 libsdl2-dev libgl-dev libglm-dev libimgui-dev libbullet-dev
  librecast-dev libopenal-dev libcurl4-openssl-dev nlohmann-json3-dev libpugixml-dev
  libzip-dev zlib1g-dev libstb-dev libcpp-httplib-dev libssl-dev openjdk-17-jdk-headless
  xvfb xauth sox fonts-dejavu-core clang-format ccache
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
if [ ! -f build/build.ninja ]; then
  cmake --preset release >&2
fi
# ccache keys on paths relative to the tree, so a second checkout reuses the first one's objects.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
cmake --build build -j "$(nproc)" >&2
