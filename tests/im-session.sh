#!/usr/bin/env bash
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
#
# Runs a test program with a real input method: its own session bus, the
# framework SONAMIRU_IM names (ibus unless told, or fcitx5) with the engine
# SONAMIRU_IM_ENGINE names (for ibus anthy unless told, or mozc-jp; for
# fcitx5 mozc) on the X display the caller started, and a home of its own
# so that nothing of the user's set-up is read or written. Everything
# started here is stopped again, whatever the test does.
set -euo pipefail
framework=${SONAMIRU_IM:-ibus}
case $framework in
ibus) engine=${SONAMIRU_IM_ENGINE:-anthy} ;;
fcitx5) engine=${SONAMIRU_IM_ENGINE:-mozc} ;;
*)
    echo "unknown input-method framework: $framework" >&2
    exit 2
    ;;
esac
export SONAMIRU_IM=$framework SONAMIRU_IM_ENGINE=$engine

# mozc_server exits at once as root, and root's ibus refuses a bus folder
# another user owns: as root, the whole session runs as nobody. The X
# server then has to let any local client in (xvfb-run -s -ac).
# nobody may not reach the checkout (in root's home, or a private temporary
# folder): the script, the program and the sanitizer's suppressions are
# copied where it can read them first.
if [[ $engine == mozc* ]] && [ "$(id -u)" = 0 ]; then
    stage=$(mktemp -d)
    cp "${BASH_SOURCE[0]}" "$stage/im-session.sh"
    cp "$1" "$stage/program"
    if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]]; then
        cp "${BASH_REMATCH[1]}" "$stage/lsan.supp"
        LSAN_OPTIONS=${LSAN_OPTIONS/"${BASH_REMATCH[1]}"/"$stage/lsan.supp"}
    fi
    chmod -R a+rX "$stage"
    status=0
    setpriv --reuid=65534 --regid=65534 --clear-groups -- \
        env -u XAUTHORITY LSAN_OPTIONS="${LSAN_OPTIONS:-}" bash "$stage/im-session.sh" "$stage/program" "${@:2}" ||
        status=$?
    rm -rf "$stage"
    exit "$status"
fi

# The Anthy engine is a Python program started through sh: it needs the
# system's Python with its gi module, not another one earlier on PATH.
export PATH="/usr/bin:$PATH"
session=$(mktemp -d)
export HOME="$session" XDG_CONFIG_HOME="$session/config" XDG_CACHE_HOME="$session/cache"
export XDG_DATA_HOME="$session/data" XDG_RUNTIME_DIR="$session/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Each daemon leads a process group of its own, which takes in whatever it
# starts (engine, X bridge, config); stopping a group waits until all of it
# is gone.
bus_pid='' im_pid='' mozc_pid=''
stop_group() {
    kill -TERM -- "-$1" 2>/dev/null || return 0
    for _ in $(seq 50); do kill -0 -- "-$1" 2>/dev/null || return 0; sleep 0.1; done
    kill -KILL -- "-$1" 2>/dev/null || true
}
stop() {
    [ -z "$im_pid" ] || stop_group "$im_pid"
    [ -z "$mozc_pid" ] || stop_group "$mozc_pid"
    [ -z "$bus_pid" ] || stop_group "$bus_pid"
    rm -rf "$session"
}
trap stop EXIT

# Waits up to ten seconds for a command to succeed.
until_ok() {
    for _ in $(seq 100); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "gave up waiting for: $*" >&2
    return 1
}

setsid dbus-daemon --session --nofork --print-address=3 3>"$session/bus" 2>"$session/bus.log" &
bus_pid=$!
until_ok test -s "$session/bus"
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$session/bus")
export DBUS_SESSION_BUS_ADDRESS

if [[ $engine == mozc* ]]; then
    # Mozc keeps its settings there and will not make the folder itself.
    mkdir -p "$HOME/.config/mozc"
    setsid /usr/lib/mozc/mozc_server >"$session/mozc.log" 2>&1 &
    mozc_pid=$!
fi

if [ "$framework" = ibus ]; then
    setsid ibus-daemon --xim --panel=disable --cache=refresh >"$session/im.log" 2>&1 &
    im_pid=$!
    until_ok ibus list-engine
    # Selecting the engine can report failure though it took: ask what is set.
    engine_selected() {
        ibus engine "$engine" || true
        [ "$(ibus engine)" = "$engine" ]
    }
    until_ok engine_selected
    module=ibus
else
    # One group, the US layout of the X server and the engine, which every
    # new input context starts in: no configuration tool, no trigger key.
    mkdir -p "$XDG_CONFIG_HOME/fcitx5"
    cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<PROFILE
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=$engine

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=$engine
Layout=

[GroupOrder]
0=Default
PROFILE
    cat >"$XDG_CONFIG_HOME/fcitx5/config" <<CONFIG
[Behavior]
ActiveByDefault=True
CONFIG
    # Only the D-Bus front end the Qt plugin speaks to: no panel, and no
    # ibus or XIM front end that could carry the text past the plugin. Nor
    # the X addon: told over X which focus group a new input context is
    # in, it moves it there after keys sent over D-Bus have begun a
    # composition, and the move's focus out makes Mozc drop it.
    setsid fcitx5 --disable=all --enable=dbus,dbusfrontend,keyboard,"$engine" >"$session/im.log" 2>&1 &
    im_pid=$!
    # fcitx5 keeps an engine in the group only once it has found it.
    engine_ready() {
        dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller \
            org.fcitx.Fcitx.Controller1.InputMethodGroupInfo string:Default | grep -q "\"$engine\""
    }
    until_ok engine_ready
    module=fcitx
fi

# A failure shows what the framework said.
QT_IM_MODULE=$module "$@" || {
    status=$?
    echo "== $framework's log" >&2
    cat "$session/im.log" >&2
    exit "$status"
}
