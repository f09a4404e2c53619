# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that install what they need:
#   install_missing PACKAGE...
# installs those of the Debian packages named that are not installed yet,
# through apt-get, as root or with sudo.

install_missing() {
    local missing=() sudo=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}
