# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by scripts/windows-toolchain and scripts/test: the Debian packages
# the Windows build and its suites under Wine need.
# shellcheck disable=SC2034
windows_packages=(g++ cmake ninja-build dpkg-dev patch qt6-base-dev qt6-base-private-dev qt6-tools-dev
                  qt6-l10n-tools g++-mingw-w64-x86-64-posix nsis wine wine64 xvfb xauth xdotool x11-utils
                  imagemagick unzip fonts-ipafont-gothic make libmecab2 mecab-ipadic-utf8 xclip)
