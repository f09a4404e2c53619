#!/usr/bin/env bash
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
# Installs into a staging folder as a packager would, checks the desktop
# entry and the metainfo with the freedesktop tools, then builds the Debian
# package and reads its dependencies back.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
id=org.sonamiru.sonamiru
for f in usr/bin/sonamiru \
         usr/share/applications/$id.desktop \
         usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/16x16/apps/$id.png \
         usr/share/icons/hicolor/256x256/apps/$id.png \
         usr/share/icons/hicolor/scalable/apps/$id.svg; do
    [ -e "$stage/$f" ] || { echo "not installed: $f"; exit 1; }
done
desktop-file-validate "$stage/usr/share/applications/$id.desktop"
appstreamcli validate --no-net --pedantic "$stage/usr/share/metainfo/$id.metainfo.xml"

(cd "$stage" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$stage/deb" >/dev/null)
deb=$(ls "$stage"/deb/sonamiru_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for p in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic; do
    grep -q "\b$p\b" <<<"$depends" || { echo "missing dependency: $p"; exit 1; }
done
# Any Japanese face satisfies it; the IPA faces are recommended.
grep -q "fonts-ipafont-gothic | fonts-noto-cjk" <<<"$depends" || { echo "no choice of faces"; exit 1; }
[ "$(dpkg-deb -f "$deb" Recommends)" = fonts-ipafont-gothic ] || { echo "wrong recommends"; exit 1; }
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.0.4 ] || { echo "wrong version"; exit 1; }
contents=$(dpkg-deb -c "$deb")
grep -q "usr/share/applications/$id.desktop" <<<"$contents"
# The licence, in the machine-readable form Debian reads.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/sonamiru/copyright)
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' <<<"$copyright"
grep -q '^License: MIT$' <<<"$copyright" || { echo "copyright file does not say MIT"; exit 1; }
grep -q 'Permission is hereby granted' <<<"$copyright" || { echo "copyright file lacks the licence text"; exit 1; }
echo "package $(basename "$deb") is fine"
