#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-multimedia-dev
    libxkbcommon-dev libxkbcommon-x11-dev
    libxcb1-dev xvfb xdotool
    libglib2.0-dev libglib2.0-bin
    # The editor loads the font configuration on a thread of its own while Qt starts.
    libfontconfig-dev
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    clang libclang-rt-14-dev
    time
    # The install and the package checks: the desktop entry, the metainfo, the file type,
    # the manual pages, and the package (dpkg-shlibdeps is in dpkg-dev).
    desktop-file-utils appstream shared-mime-info man-db groff-base dpkg-dev lintian
    bash-completion
    # The Windows build and its tests under wine (scripts/windows.sh).
    g++-mingw-w64-x86-64-posix wine wine64
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
