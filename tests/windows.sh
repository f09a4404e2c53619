#!/usr/bin/env bash
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
# The Windows program as a user meets it, under Wine on the X server in
# DISPLAY: unpacked from the portable zip, it opens 404 x 288 with its
# title, on top, in a frame that cannot be resized or maximized, even with
# a Linux Wayland session's environment passed on; a group and a label
# clicked mark the keys read off the screen. Where the build reads kanji,
# pasted kanji are read with MeCab and the dictionary beside the program,
# and without that dictionary the program says why and goes on. Then the
# installer installs it silently for the user, it starts from where it was
# installed, and the uninstaller takes everything away again.
#   windows.sh WINEPREFIX PACKAGE READINGS
# PACKAGE: the zip and installer's name without extension; READINGS: 1
# where the build reads kanji, 0 where it does not.
set -euo pipefail
prefix=$1 package=$2 readings=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
run=("$here/../cmake/wine-run" "$prefix" --)
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
title='(^-^))ソナミル'

# Waits for the window and prints its id.
window() {
    for _ in $(seq 1 150); do
        local id
        id=$(xdotool search --name "^$(printf '%s' "$title" | sed 's/[]()^[]/\\&/g')\$" 2>/dev/null | head -1) || true
        if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'; then
            echo "$id"
            return
        fi
        sleep 0.2
    done
    fail "no window titled $title"
}

pixel() { # image x y -> r,g,b
    convert "$1" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}

# Grabs the screen until each pixel is (=) or is not (!=) its colour, for
# up to ten seconds; fails with the message otherwise. Before each grab it
# runs the command in the array "each", if one is set.
#   shows MESSAGE X Y = COLOUR [X Y != COLOUR ...]
each=()
shows() {
    local message=$1 shot="$work/screen.png"
    shift
    for _ in $(seq 1 50); do
        if ((${#each[@]})); then "${each[@]}"; fi
        import -window root "$shot"
        local args=("$@") ok=1
        while ((${#args[@]})); do
            local got
            got=$(pixel "$shot" "${args[0]}" "${args[1]}")
            if [ "${args[2]}" = = ]; then [ "$got" = "${args[3]}" ] || ok=0; else [ "$got" != "${args[3]}" ] || ok=0; fi
            args=("${args[@]:4}")
        done
        ((ok)) && return
        sleep 0.2
    done
    fail "$message"
}

# The portable zip runs where it is unpacked.
(cd "$work" && unzip -q "$package.zip")
exe="$work/$(basename "$package")/sonamiru.exe"
[ -f "$exe" ] || fail "the zip holds no sonamiru.exe"
WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland "${run[@]}" "$exe" >/dev/null 2>&1 &
pids+=($!)
id=$(window)
eval "$(xdotool getwindowgeometry --shell "$id")"
[ "$WIDTH" = 404 ] && [ "$HEIGHT" = 288 ] || fail "window is ${WIDTH}x$HEIGHT"
xprop -id "$id" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "not on top"
hints=$(xprop -id "$id" WM_NORMAL_HINTS)
grep -q 'minimum size: 404 by 288' <<<"$hints" && grep -q 'maximum size: 404 by 288' <<<"$hints" ||
    fail "the frame can be resized: $hints"
# Motif functions: move and close only (no resize, no maximize).
motif=$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //')
functions=$(cut -d, -f2 <<<"$motif" | tr -d ' ')
(( (functions & 0x02) == 0 && (functions & 0x10) == 0 )) || fail "resize or maximize offered: $motif"

# か行, then き. The welcome hides the group buttons for its first few
# seconds: か行 is clicked until its marks show.
yellow=255,255,0
ka=($((X + 148)) $((Y + 203))) ki=($((X + 152)) $((Y + 230)))
each=(xdotool mousemove $((X + 97)) $((Y + 46)) click 1)
shows "か行 leaves か or き unmarked" "${ka[@]}" = $yellow "${ki[@]}" = $yellow
each=()
xdotool mousemove $((X + 166)) $((Y + 136)) click 1
shows "the label き leaves き unmarked or か marked" "${ki[@]}" = $yellow "${ka[@]}" != $yellow
kill "${pids[@]}" 2>/dev/null || true
pids=()
WINEPREFIX=$prefix wineserver -w

# 今日 pasted on a window that marks nothing yet: read as きょう, its き is
# marked. Qt's warnings go to the program's standard error.
folder=$(dirname "$exe")
if ((readings)); then
    for file in libmecab-2.dll ipadic/{sys.dic,matrix.bin,char.bin,unk.dic,dicrc} \
                licences/{MeCab-BSD,MeCab-SOURCE,IPA-dictionary}.txt; do
        [ -s "$folder/$file" ] || fail "the zip holds no $file"
    done
    printf 今日 | xclip -quiet -selection clipboard >/dev/null 2>&1 &
    pids+=($!)
    QT_FORCE_STDERR_LOGGING=1 "${run[@]}" "$exe" >/dev/null 2>"$work/read.txt" &
    pids+=($!)
    window >/dev/null
    each=(xdotool key ctrl+v)
    shows "pasted 今日 leaves き unmarked" "${ki[@]}" = $yellow
    each=()
    if grep 'Kanji are not read' "$work/read.txt"; then fail "the dictionary beside the program is not read"; fi
    kill "${pids[@]}" 2>/dev/null || true
    pids=()
    WINEPREFIX=$prefix wineserver -w

    # Without the dictionary beside it, the program names the folder it
    # looked in, once, and goes on.
    dictionary=$(WINEPREFIX=$prefix winepath -w "$folder/ipadic" 2>/dev/null)
    rm -r "$folder/ipadic"
    printf 今日 | xclip -quiet -selection clipboard >/dev/null 2>&1 &
    pids+=($!)
    QT_FORCE_STDERR_LOGGING=1 "${run[@]}" "$exe" >/dev/null 2>"$work/unread.txt" &
    program=$!
    pids+=("$program")
    id=$(window)
    for _ in $(seq 1 50); do
        grep -q 'Kanji are not read' "$work/unread.txt" && break
        xdotool key ctrl+v
        sleep 0.2
    done
    grep -qF "Kanji are not read: " "$work/unread.txt" || fail "no word of the missing dictionary: $(cat "$work/unread.txt")"
    grep -qF "$dictionary" "$work/unread.txt" || fail "not the folder beside the program: $(cat "$work/unread.txt")"
    xdotool key ctrl+v
    sleep 1
    kill -0 "$program" 2>/dev/null && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable ||
        fail "the program ended without its dictionary"
    [ "$(grep -c 'Kanji are not read' "$work/unread.txt")" = 1 ] || fail "the dictionary was tried again"
    kill "${pids[@]}" 2>/dev/null || true
    pids=()
    WINEPREFIX=$prefix wineserver -w
fi

# The installer: silent, for this user, no administrator.
"${run[@]}" "$package.exe" /S >/dev/null 2>&1
WINEPREFIX=$prefix wineserver -w
user=$(WINEPREFIX=$prefix WINEDEBUG=-all wine cmd /c echo %USERNAME% 2>/dev/null | tr -d '\r')
home="$prefix/drive_c/users/$user"
installed="$home/AppData/Local/Programs/Sonamiru"
shortcut="$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Sonamiru.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Sonamiru'
[ -f "$installed/sonamiru.exe" ] || fail "nothing installed in $installed"
[ -f "$installed/platforms/qwindows.dll" ] || fail "the platform plugin is not installed"
if ((readings)); then
    [ -f "$installed/libmecab-2.dll" ] && [ -f "$installed/ipadic/sys.dic" ] || fail "MeCab or its dictionary is not installed"
fi
[ -f "$shortcut" ] || fail "no Start menu entry"
entry=$(WINEPREFIX=$prefix WINEDEBUG=-all wine reg query "$key" 2>/dev/null | tr -d '\r')
for value in 'DisplayName.*Sonamiru' 'DisplayVersion.*1\.0\.0\.4' 'Publisher.*Sonamiru developers' \
             'UninstallString.*Uninstall\.exe' 'DisplayIcon.*sonamiru\.exe'; do
    grep -q "$value" <<<"$entry" || fail "the apps entry lacks $value: $entry"
done

# Started from where it was installed.
"${run[@]}" "$installed/sonamiru.exe" >/dev/null 2>&1 &
pids+=($!)
window >/dev/null
kill "${pids[@]}" 2>/dev/null || true
pids=()
WINEPREFIX=$prefix wineserver -w

# The uninstaller copies itself away and goes on from there; wait for it.
"${run[@]}" "$installed/Uninstall.exe" /S >/dev/null 2>&1
WINEPREFIX=$prefix wineserver -w
[ ! -e "$installed" ] || fail "left behind: $(cd "$installed" && find . | head)"
[ ! -e "$shortcut" ] || fail "the Start menu entry is left"
if WINEPREFIX=$prefix WINEDEBUG=-all wine reg query "$key" >/dev/null 2>&1; then
    fail "the apps entry is left"
fi
echo "PASS: the zip runs, the installer installs and uninstalls"
