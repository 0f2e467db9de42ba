#!/bin/sh
# Installs the Debian packages the game needs to build, test and run, when missing.
# With --ci also clang with its runtime libraries (libFuzzer, the sanitizers), for CI's
# clang build and the run-file fuzz target. Works as root or through sudo.
set -eu
PACKAGES="build-essential cmake ninja-build pkg-config \
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev nlohmann-json3-dev \
  fonts-unifont fonts-noto-core fonts-noto-cjk \
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth \
  openbox xdotool x11-apps netpbm"
if [ "${1:-}" = "--ci" ]; then
  PACKAGES="$PACKAGES clang libclang-rt-dev"
fi

missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "install-deps: these packages are missing and installing them needs root or sudo:$missing" >&2
  exit 1
fi
echo "Installing:$missing"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q $missing
