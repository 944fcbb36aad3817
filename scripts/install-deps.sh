#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Quick when everything is present: it asks dpkg first and touches apt only for what is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-webengine-dev libqt6opengl6-dev
    libx11-dev libx11-xcb-dev libxcb1-dev libxtst-dev libxrandr-dev
    libxcb-keysyms1-dev libxcb-xtest0-dev
    libgtest-dev libgmock-dev
    xvfb xauth xdotool x11-utils xterm imagemagick openbox
    fonts-noto-cjk
    pci.ids xdg-utils
    dpkg-dev desktop-file-utils appstream
    clang libclang-rt-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
