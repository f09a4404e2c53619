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
# libxcb-xinput-dev: the keys typed in other programs, for following them.
packages=(g++ cmake ninja-build qt6-base-dev qt6-base-private-dev qt6-tools-dev qt6-l10n-tools libxcb1-dev libxcb-xinput-dev libwayland-dev fonts-ipafont-gothic
          libmecab-dev mecab-ipadic-utf8 ${extra_packages[@]+"${extra_packages[@]}"})
source "$root/scripts/packages.sh"
install_missing "${packages[@]}"

build=${build:-"$root/build"}
# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    ${cmake_options[@]+"${cmake_options[@]}"} ${CMAKE_ARGS:-}
cmake --build "$build" --parallel
