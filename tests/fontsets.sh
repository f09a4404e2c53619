#!/usr/bin/env bash
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
#
# Makes the font set-ups and the locales the font and language suites run
# under, without touching the machine's own: per set a fontconfig file that
# names only a folder of links to that set's files and a cache of its own,
# and ja_JP.UTF-8 and en_US.UTF-8 compiled into a folder for LOCPATH.
#
#   fontsets.sh OUTDIR [SET...]     (all sets and the locales by default)
set -euo pipefail
out=$1
shift
mkdir -p "$out"

declare -A sets=(
    [ipa]="ipag.ttf ipagp.ttf"
    [noto]="NotoSansCJK-Regular.ttc NotoSansCJK-Bold.ttc"
    [vl]="VL-Gothic-Regular.ttf VL-PGothic-Regular.ttf"
    [takao]="TakaoGothic.ttf TakaoPGothic.ttf"
    [ipaex]="ipaexg.ttf"
    [none]=""
)
# What every desktop has beside its Japanese face, if it has one.
common="DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansMono.ttf DejaVuSansMono-Bold.ttf"

wanted=("$@")
[ $# -gt 0 ] || wanted=("${!sets[@]}")
for set in "${wanted[@]}"; do
    dir="$out/$set"
    rm -rf "$dir/fonts"
    mkdir -p "$dir/fonts" "$dir/cache"
    for file in ${sets[$set]} $common; do
        found=$(find /usr/share/fonts -name "$file" -print -quit)
        if [ -z "$found" ]; then
            echo "fontsets.sh: $file is not installed" >&2
            exit 1
        fi
        ln -s "$found" "$dir/fonts/$file"
    done
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        echo "  <dir>$dir/fonts</dir>"
        echo "  <cachedir>$dir/cache</cachedir>"
        # The system's matching rules, as a desktop has them, but none that
        # read a user's own configuration.
        for rule in /etc/fonts/conf.d/*.conf; do
            case $(basename "$rule") in
            50-user.conf | 51-local.conf) ;;
            *) echo "  <include ignore_missing=\"yes\">$rule</include>" ;;
            esac
        done
        echo '</fontconfig>'
    } >"$dir/fonts.conf"
    FONTCONFIG_FILE="$dir/fonts.conf" fc-cache "$dir/fonts" >/dev/null 2>&1 || true
done

# The usual Japanese desktop's locale, and an English one.
for locale in ja_JP en_US; do
    if [ $# -eq 0 ] && [ ! -e "$out/locale/$locale.UTF-8/LC_CTYPE" ]; then
        mkdir -p "$out/locale"
        # Warnings about the source make localedef fail though the locale is made.
        localedef -i $locale -f UTF-8 "$out/locale/$locale.UTF-8" || [ -e "$out/locale/$locale.UTF-8/LC_CTYPE" ]
    fi
done
