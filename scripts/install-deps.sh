#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Blink Sentinel.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config clang-format
    clang libclang-rt-14-dev llvm
    libgtest-dev nlohmann-json3-dev libbenchmark-dev
    python3 python3-pil desktop-file-utils
    qt6-base-dev libgl-dev
    xvfb xauth openbox trayer xdotool x11-utils x11-xserver-utils imagemagick fonts-wqy-microhei
    dbus-daemon libxcb1-dev weston qt6-wayland
    g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine64 wine
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
