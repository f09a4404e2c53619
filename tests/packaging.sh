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
desktop=$stage/usr/share/applications/$id.desktop
metainfo=$stage/usr/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop"
appstreamcli validate --no-net --pedantic "$metainfo"
# English as the plain keys, Japanese beside each.
for key in Name GenericName Comment Keywords; do
    grep -q "^$key=[ -~]*\$" "$desktop" || { echo "no English $key"; exit 1; }
    grep -q "^$key\[ja\]=" "$desktop" || { echo "no Japanese $key"; exit 1; }
done
for tag in name summary p li; do
    english=$(grep -c "<$tag>" "$metainfo" || true)
    japanese=$(grep -c "<$tag xml:lang=\"ja\">" "$metainfo" || true)
    [ "$english" -gt 0 ] && [ "$english" = "$japanese" ] ||
        { echo "metainfo: $english English and $japanese Japanese <$tag>"; exit 1; }
done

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
