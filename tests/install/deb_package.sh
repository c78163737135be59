#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it holds:
# the executable, the game files, the menu entry, the metainfo and the icons,
# the manual page, copyright and changelog, dependencies given as Debian
# package names; the executable hardened and stripped as Debian's are; and
# lintian, every tag on, finds nothing but the size of usr/share.
# Usage: deb_package.sh <build folder>
set -u
build=$(readlink -f "${1:?usage: deb_package.sh <build folder>}")
temp=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-deb-XXXXXX")
trap 'rm -rf "$temp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$temp" >"$temp/cpack.log" 2>&1 ||
    { cat "$temp/cpack.log"; fail "cpack"; }
deb=$(find "$temp" -maxdepth 1 -name 'tovrel_*.deb')
[ -n "$deb" ] || { cat "$temp/cpack.log"; fail "no .deb was made"; }
echo "built $(basename "$deb") ($(stat -c %s "$deb") bytes)"

dpkg-deb --contents "$deb" >"$temp/contents" || fail "dpkg-deb --contents"
for file in ./usr/games/tovrel ./usr/share/games/tovrel/data/racers.dat ./usr/share/games/tovrel/data/wengen.dat \
    ./usr/share/games/tovrel/data/wengen.rec ./usr/share/games/tovrel/textures/texture0.bmp \
    ./usr/share/games/tovrel/screens/title00.bmp ./usr/share/games/tovrel/sound/click.wav \
    ./usr/share/games/tovrel/music/music01.ogg ./usr/share/applications/org.tovrel.Tovrel.desktop \
    ./usr/share/metainfo/org.tovrel.Tovrel.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/tovrel.png ./usr/share/icons/hicolor/128x128/apps/tovrel.png \
    ./usr/share/icons/hicolor/256x256/apps/tovrel.png ./usr/share/man/man6/tovrel.6.gz \
    ./usr/share/doc/tovrel/copyright ./usr/share/doc/tovrel/changelog.Debian.gz \
    ./usr/share/locale/de/LC_MESSAGES/tovrel.mo ./usr/share/locale/es/LC_MESSAGES/tovrel.mo \
    ./usr/share/locale/fr/LC_MESSAGES/tovrel.mo ./usr/share/locale/it/LC_MESSAGES/tovrel.mo \
    ./usr/share/locale/sl/LC_MESSAGES/tovrel.mo ./usr/share/games/tovrel/screens/it/title03.bmp; do
    grep -q " $file\$" "$temp/contents" || fail "$file is not in the package"
done
grep -q '^-rwxr-xr-x .* \./usr/games/tovrel$' "$temp/contents" || fail "usr/games/tovrel is not executable"
! grep -q ' \./usr/bin/' "$temp/contents" || fail "the package has a usr/bin/"
! grep -q ' \./usr/share/tovrel/' "$temp/contents" || fail "the package has a usr/share/tovrel/"
! grep -q ' \./usr/share/games/tovrel/music/.*\.wav$' "$temp/contents" || fail "the package holds the music as WAV"
# The music as Ogg Vorbis keeps the package small (it was 23 MB with WAV).
[ "$(stat -c %s "$deb")" -lt 8000000 ] || fail "the package is larger than 8 MB"

[ "$(dpkg-deb -f "$deb" Package)" = tovrel ] || fail "the package is not called tovrel"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for wanted in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libgl1 libglu1-mesa libfreetype6 libfontconfig1 fonts-liberation2; do
    echo "$depends" | tr ',' '\n' | grep -qx " *$wanted" || fail "Depends lacks $wanted"
done
# Each one a Debian package name, and one this machine's Debian knows (when
# it has package lists to ask).
lists=no
compgen -G "/var/lib/apt/lists/*_Packages" >/dev/null && lists=yes
for name in $(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*)//; s/ //g'); do
    echo "$name" | grep -qE '^[a-z0-9][a-z0-9.+-]+$' || fail "'$name' is not a package name"
    if [ $lists = yes ]; then
        apt-cache show "$name" >/dev/null 2>&1 || dpkg-query -W "$name" >/dev/null 2>&1 ||
            fail "no Debian package $name"
    fi
done

# Every library the executable is linked against comes with a package it
# depends on (asked of this machine, where the game was built and linked).
dpkg-deb -x "$deb" "$temp/root" || fail "dpkg-deb -x"
ldd "$temp/root/usr/games/tovrel" >"$temp/ldd" || fail "ldd"
for library in $(objdump -p "$temp/root/usr/games/tovrel" | awk '$1 == "NEEDED" { print $2 }'); do
    path=$(awk -v lib="$library" '$1 == lib { print $3 }' "$temp/ldd")
    [ -n "$path" ] || fail "$library is not found on this machine"
    # dpkg knows a merged-/usr file by one of its two names.
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "/usr$path" 2>/dev/null || dpkg -S "${path#/usr}" 2>/dev/null)
    owner=$(echo "$owner" | head -1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no package on this machine has $path"
    echo "$depends" | tr ',' '\n' | grep -qx " *$owner" || fail "$library comes with $owner, which is not in Depends"
done

# Built with Debian's hardening flags and stripped as Debian strips: a
# read-only relocation table bound at start (relro, bindnow), glibc's
# checked calls (fortify: some __*_chk imported), the stack protector, and
# no .comment section (the compilers' names).
binary=$temp/root/usr/games/tovrel
readelf -W -l "$binary" >"$temp/segments" || fail "readelf -l"
grep -q ' GNU_RELRO ' "$temp/segments" || fail "the executable has no GNU_RELRO segment (relro)"
readelf -W -d "$binary" >"$temp/dynamic" || fail "readelf -d"
grep -Eq '\(BIND_NOW\)|\(FLAGS\) .*\bBIND_NOW\b|\(FLAGS_1\) .*\bNOW\b' "$temp/dynamic" ||
    fail "the executable is not linked with -z now (bindnow)"
readelf -W --dyn-syms "$binary" >"$temp/symbols" || fail "readelf --dyn-syms"
grep -Eq ' UND __[A-Za-z0-9_]+_chk(@|$)' "$temp/symbols" ||
    fail "the executable imports no __*_chk function (not fortified)"
grep -Eq ' UND __stack_chk_fail(@|$)' "$temp/symbols" || fail "the executable has no stack protector"
readelf -W -S "$binary" >"$temp/sections" || fail "readelf -S"
! grep -q ' \.comment ' "$temp/sections" || fail "the executable has a .comment section"
grep -q ' \.symtab ' "$temp/sections" && fail "the executable is not stripped"

# What it unpacks to validates like the installed files; the package's menu
# entry starts the game by its name, as Debian's games do (/usr/games is on
# the users' PATH).
desktop-file-validate "$temp/root/usr/share/applications/org.tovrel.Tovrel.desktop" || fail "desktop entry"
grep -qx 'Exec=tovrel' "$temp/root/usr/share/applications/org.tovrel.Tovrel.desktop" ||
    fail "the package's menu entry runs something else"
appstreamcli validate --no-net "$temp/root/usr/share/metainfo/org.tovrel.Tovrel.metainfo.xml" || fail "metainfo"
# lintian with every tag it has (experimental, info, pedantic) reports only
# arch-dep-package-has-big-usr-share: the game's pictures, sounds and music
# are most of the package, and splitting them into a tovrel-data package is
# not worth it yet. What the package overrides, and why, is in
# packaging/debian/lintian-overrides.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps.sh installs it)"
lintian -EvIL +pedantic --tag-display-limit 0 "$deb" >"$temp/lintian" 2>&1
status=$?
cat "$temp/lintian"
[ $status -eq 0 ] || [ $status -eq 2 ] || fail "lintian ended with status $status"
tags=$(grep -E '^[A-Z]: ' "$temp/lintian" | grep -v '^N: ' | awk '{ print $3 }' | sort -u)
for tag in $tags; do
    [ "$tag" = arch-dep-package-has-big-usr-share ] || fail "lintian reports $tag"
done
grep -q "^Version: $(dpkg-deb -f "$deb" Version)\$" <(zcat "$temp/root/usr/share/doc/tovrel/changelog.Debian.gz" |
    sed -n '1s/^tovrel (\(.*\)).*/Version: \1/p') || fail "the changelog's first entry is not the package's version"
echo "deb package: all checks passed"
