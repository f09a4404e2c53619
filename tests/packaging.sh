#!/usr/bin/env bash
# SPDX-FileCopyrightText: Sonamiru developers
# SPDX-License-Identifier: MIT
# Installs into a staging folder as a packager would, checks the desktop
# entry and the metainfo with the freedesktop tools, then builds the Debian
# package, reads its dependencies, description, changelog and manual page
# back and runs lintian on it.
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
         usr/share/icons/hicolor/scalable/apps/$id.svg \
         usr/share/man/man1/sonamiru.1.gz \
         usr/share/doc/sonamiru/changelog.gz; do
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
# Kanji are read with MeCab's library and its UTF-8 dictionary.
if [ "${2:-OFF}" = ON ]; then
    for p in libmecab2 mecab-ipadic-utf8; do
        grep -q "\b$p\b" <<<"$depends" || { echo "missing dependency: $p"; exit 1; }
    done
fi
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

unpacked() { dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./$1"; }
version=$(dpkg-deb -f "$deb" Version)

# The long description says in the metainfo's English words what the
# program does.
words() { tr -s ' \t\n' '\n\n\n' | grep -v '^$'; }
metainfo=$(unpacked usr/share/metainfo/$id.metainfo.xml | tr '\n' ' ' \
           | sed -e 's|.*<description>||' -e 's|</description>.*||' \
                 -e 's#<\(p\|li\) xml:lang="[^"]*">[^<]*##g' -e 's|<[^>]*>| |g' | words)
description=$(dpkg-deb -f "$deb" Description | tail -n +2 | sed -e 's/^ \.$//' -e 's/^  - / /' | words)
[ -n "$description" ] || { echo "no extended description"; exit 1; }
[ "$description" = "$metainfo" ] || { echo "description is not the metainfo's:"; diff <(echo "$metainfo") <(echo "$description"); exit 1; }

# The changelog: one entry a version, this one on top.
unpacked usr/share/doc/sonamiru/changelog.gz | gunzip >"$stage/changelog"
versions=$(dpkg-parsechangelog -l "$stage/changelog" --all -S Version)
[ "$(head -n 1 <<<"$versions")" = "$version" ] || { echo "changelog does not start at $version"; exit 1; }
[ -z "$(sort <<<"$versions" | uniq -d)" ] || { echo "a version with two entries in the changelog"; exit 1; }

# The manual page of this version, with every part a reader looks for, and
# no complaint from groff or man in a UTF-8 terminal or a plain one.
unpacked usr/share/man/man1/sonamiru.1.gz | gunzip >"$stage/sonamiru.1"
grep -q "^\.TH SONAMIRU 1 .* \"sonamiru $version\"" "$stage/sonamiru.1" || { echo "manual page not of $version"; exit 1; }
for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "SEE ALSO"; do
    grep -q "^\.SH \"\?$section\"\?$" "$stage/sonamiru.1" || { echo "manual page lacks $section"; exit 1; }
done
for word in '\\-\\-help' '\\-\\-version' QT_QPA_PLATFORM LANGUAGE; do
    grep -q "$word" "$stage/sonamiru.1" || { echo "manual page does not mention $word"; exit 1; }
done
complaints=$(groff -ww -z -man "$stage/sonamiru.1" 2>&1
             for locale in C.UTF-8 C; do LC_ALL=$locale man --warnings -l "$stage/sonamiru.1" 2>&1 >/dev/null; done
             true)
[ -z "$complaints" ] || { echo "manual page warnings:"; echo "$complaints"; exit 1; }

# Stripped, with the build id the unstripped program has, so a debugger
# finds its symbols.
buildId() { readelf -n "$1" | sed -n 's/^ *Build ID: //p'; }
unpacked usr/bin/sonamiru >"$stage/packaged"
[ -z "$(readelf -S "$stage/packaged" | grep -e '\.debug_' -e '\.symtab')" ] || { echo "binary not stripped"; exit 1; }
[ -n "$(buildId "$stage/packaged")" ] && [ "$(buildId "$stage/packaged")" = "$(buildId "$build/sonamiru")" ] \
    || { echo "build id lost in stripping"; exit 1; }

# Lintian: no error, no warning. What it says for information stays:
# binary-has-unneeded-section (.comment, the compiler's name: CPack strips
# with plain strip), hardening-no-bindnow and hardening-no-fortify-functions
# (the build takes the compiler flags it is given; a Debian build passes
# dpkg-buildflags').
said=$(lintian --fail-on error,warning --display-info "$deb" 2>&1) || { echo "$said"; echo "lintian fails the package"; exit 1; }
grep -v '^running with root privileges' <<<"$said" || true
echo "package $(basename "$deb") is fine"
