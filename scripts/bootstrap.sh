#!/usr/bin/env bash
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
# Installs what a fresh Debian 12 machine lacks, then configures and builds.
# Sourced by the run and test scripts, which may set before sourcing it:
#   extra_packages  more Debian packages to install
#   build           the build folder (default build/)
#   cmake_options   more options for the configure step
# CMAKE_ARGS from the environment is passed on to CMake as well.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# libmecab-dev and mecab-ipadic-utf8: kanji by their readings, MeCab linked
# and its UTF-8 dictionary, which the readings suites read.
packages=(g++ cmake ninja-build qt6-base-dev qt6-base-private-dev qt6-tools-dev qt6-l10n-tools libxcb1-dev libwayland-dev fonts-ipafont-gothic
          libmecab-dev mecab-ipadic-utf8 ${extra_packages[@]+"${extra_packages[@]}"})

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

build=${build:-"$root/build"}
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    ${cmake_options[@]+"${cmake_options[@]}"} ${CMAKE_ARGS:-}
cmake --build "$build" --parallel
