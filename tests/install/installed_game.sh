#!/usr/bin/env bash
# The game installed as the README says, into ~/.local of a temporary HOME,
# and played from there:
#  - the installed files are all there (the games layout: share/games/tovrel),
#    the menu entry and the AppStream metainfo validate, the icons have their
#    sizes;
#  - the menu entry starts the installed game from a desktop whose PATH
#    lacks <prefix>/bin (its Exec= names the executable's absolute path, but
#    under /usr and /usr/local);
#  - started from another folder with a fresh HOME, a Time Run best time
#    lands in the player's folder and is there after a restart, Training's
#    course file too, and not one shipped file changes (the share folder is
#    made read-only, and since root writes anyway, its bytes, its file list
#    and its modification times are compared as well);
#  - with the player's folder impossible (a plain file in its path), or the
#    game's own folder, the game says so once and keeps the best time for
#    the session;
#  - installing again leaves the player's best time where it was;
#  - the installed executable itself shows its menu under Xvfb.
# Usage: installed_game.sh <build folder> <probe program> <smoke script>
set -u
build=$(readlink -f "${1:?usage: installed_game.sh <build> <probe> <smoke script>}")
probe=$(readlink -f "${2:?}")
smoke=$(readlink -f "${3:?}")

temp=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-install-XXXXXX")
trap 'chmod -R u+w "$temp"; rm -rf "$temp"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

prefix=$temp/home/.local
install_game() {
    cmake --install "$build" --prefix "$prefix" >"$temp/install.log" 2>&1 ||
        { cat "$temp/install.log"; fail "cmake --install"; }
}
install_game

share=$prefix/share
game=$share/games/tovrel
for file in bin/tovrel share/games/tovrel/data/racers.dat share/games/tovrel/data/solden.dat \
    share/games/tovrel/data/solden.rec share/games/tovrel/data/lillehammer.rec \
    share/games/tovrel/textures/texture0.bmp share/games/tovrel/textures/texture61.bmp \
    share/games/tovrel/screens/back01.bmp share/games/tovrel/screens/title11.bmp \
    share/games/tovrel/sound/click.wav share/games/tovrel/music/music04.ogg \
    share/applications/org.tovrel.Tovrel.desktop share/metainfo/org.tovrel.Tovrel.metainfo.xml \
    share/locale/de/LC_MESSAGES/tovrel.mo share/locale/sl/LC_MESSAGES/tovrel.mo \
    share/games/tovrel/screens/fr/title02.bmp; do
    [ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/tovrel" ] || fail "bin/tovrel is not executable"
[ ! -e "$prefix/games" ] || fail "the package's games/ folder came with a plain install"
[ -z "$(find "$game" -name 'temp.dat' -o -name '*.tmp')" ] || fail "files a game wrote were installed"

desktop-file-validate "$share/applications/org.tovrel.Tovrel.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/org.tovrel.Tovrel.metainfo.xml" || fail "appstreamcli validate"
grep -qxF "Exec=$prefix/bin/tovrel" "$share/applications/org.tovrel.Tovrel.desktop" ||
    fail "the menu entry does not start $prefix/bin/tovrel: $(grep '^Exec=' "$share/applications/org.tovrel.Tovrel.desktop")"

# The menu entry starts the installed game from a desktop whose PATH lacks
# the prefix's bin/ (~/.local/bin is not on every desktop's PATH): gio
# launch reads Exec= as GLib's desktops do (and finds no entry at all when
# Exec= names a program it cannot find). The game gets no display (env -i)
# and a display driver SDL does not have, so that it ends as soon as it has
# taken its player's folder, saying it cannot open its window.
launch_entry() { # <desktop entry> <name for its files>
    local entry=$1 name=$2 i
    mkdir -p "$temp/$name"
    env -i HOME="$temp/home" PATH=/usr/bin:/bin XDG_DATA_HOME="$temp/$name" SDL_VIDEODRIVER=tovrel-none \
        SDL_AUDIODRIVER=dummy gio launch "$entry" >"$temp/$name.out" 2>"$temp/$name.err" ||
        { cat "$temp/$name.err"; fail "gio launch $entry"; }
    for ((i = 0; i < 100; i++)); do
        grep -q '^Tovrel: cannot open the game window' "$temp/$name.err" && break
        sleep 0.1
    done
    grep -q '^Tovrel: cannot open the game window' "$temp/$name.err" ||
        { cat "$temp/$name.out" "$temp/$name.err"; fail "the menu entry $entry did not start the game"; }
    [ -e "$temp/$name/tovrel/tovrel.lock" ] || fail "the game the menu entry started took no player's folder"
}
launch_entry "$share/applications/org.tovrel.Tovrel.desktop" launched
# A prefix with characters the Exec= line must quote and escape (a % cannot
# be tested: GLib looks for the program by the escaped name, %% and all).
odd="$temp/odd prefix \$HOME \"quoted\" 'single' \`tick\`"
cmake --install "$build" --prefix "$odd" --component program >"$temp/install-odd.log" 2>&1 ||
    { cat "$temp/install-odd.log"; fail "cmake --install of the program alone into an odd prefix"; }
desktop-file-validate "$odd/share/applications/org.tovrel.Tovrel.desktop" || fail "the odd prefix's menu entry"
launch_entry "$odd/share/applications/org.tovrel.Tovrel.desktop" launched-odd
# /usr and /usr/local are on every PATH: their entry keeps the plain name.
DESTDIR=$temp/staged cmake --install "$build" --prefix /usr/local --component program >"$temp/install-staged.log" 2>&1 ||
    { cat "$temp/install-staged.log"; fail "cmake --install of the program alone with DESTDIR"; }
grep -qx 'Exec=tovrel' "$temp/staged/usr/local/share/applications/org.tovrel.Tovrel.desktop" ||
    fail "a /usr/local install's menu entry does not say Exec=tovrel"

# A PNG's width and height are big-endian at bytes 16 and 20; colour type 6
# (with alpha) at byte 25.
for size in 48 128 256; do
    icon=$share/icons/hicolor/${size}x${size}/apps/tovrel.png
    [ -s "$icon" ] || fail "no ${size}px icon"
    read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
        awk '{ print ((($1 * 256 + $2) * 256 + $3) * 256 + $4), ((($5 * 256 + $6) * 256 + $7) * 256 + $8) }')
    [ "$w $h" = "$size $size" ] || fail "the ${size}px icon is $w x $h"
    [ "$(od -An -tu1 -j25 -N1 "$icon" | tr -d ' ')" = 6 ] || fail "the ${size}px icon has no alpha"
done

# The probe stands in for the game in bin/: the same start-up code.
cp "$probe" "$prefix/bin/tovrel-probe"
(cd "$game" && find . -type f -exec sha256sum {} + | sort -k2) >"$temp/shipped.sums"
(cd "$game" && find . | sort) >"$temp/shipped.list"
touch "$temp/installed.stamp"
chmod -R a-w "$game"

mkdir -p "$temp/elsewhere"
cd "$temp/elsewhere" || fail "no working folder"

# One step of the probe in its own process; its stderr is kept in $temp/$1.err.
run_probe() {
    local step=$1
    shift
    env "$@" TOVREL_INSTALLED_PROBE=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        "$prefix/bin/tovrel-probe" --gtest_filter="InstalledGame.$step" \
        >"$temp/$step.out" 2>"$temp/$step.err"
    local status=$?
    cat "$temp/$step.out"
    [ $status -eq 0 ] || { cat "$temp/$step.err"; fail "$step ended with status $status"; }
    grep -q '\[  PASSED  \] 1 test' "$temp/$step.out" || fail "$step did not run"
}

player=$temp/home/.local/share/tovrel
run_probe TimeRunBestTime -u XDG_DATA_HOME HOME="$temp/home"
grep -q '^INSTALL PROBE,' "$player/data/solden.rec" || fail "the best time is not in $player/data/solden.rec"
[ ! -e "$player/data/solden.rec.tmp" ] || fail "the save left its temporary file"
run_probe BestTimeKept -u XDG_DATA_HOME HOME="$temp/home"

run_probe TrainingCourse HOME="$temp/home" XDG_DATA_HOME="$temp/xdg"
run_probe SpeaksTheDesktopsLanguage HOME="$temp/home" XDG_DATA_HOME="$temp/xdg"
[ -s "$temp/xdg/tovrel/data/temp.dat" ] || fail "Training's course is not in the player's folder"

printf 'a plain file\n' >"$temp/plain"
run_probe TimeRunBestTime HOME="$temp/home" XDG_DATA_HOME="$temp/plain/share"
said=$(grep -c 'session only' "$temp/TimeRunBestTime.err")
[ "$said" = 1 ] || { cat "$temp/TimeRunBestTime.err"; fail "the unusable folder was reported $said times"; }

# A player's folder that is the game's folder is refused, in one line that
# names it; the run still plays and its time lasts the session.
run_probe TimeRunBestTime HOME="$temp/home" XDG_DATA_HOME="$share/games"
said=$(grep -c "session only" "$temp/TimeRunBestTime.err")
[ "$said" = 1 ] && grep -q "$game" "$temp/TimeRunBestTime.err" ||
    { cat "$temp/TimeRunBestTime.err"; fail "the game's own folder as the player's was not refused in one line"; }

chmod -R u+w "$game"
(cd "$game" && sha256sum --quiet -c "$temp/shipped.sums") || fail "a shipped file changed"
(cd "$game" && find . | sort) | cmp -s - "$temp/shipped.list" || fail "files appeared in the share folder"
[ -z "$(find "$game" -newer "$temp/installed.stamp")" ] || fail "the share folder was written"

# Installing again, as an upgrade does, keeps the player's best time.
sha256sum "$player/data/solden.rec" >"$temp/player.sum"
install_game
sha256sum --quiet -c "$temp/player.sum" || fail "installing again changed $player/data/solden.rec"
run_probe BestTimeKept -u XDG_DATA_HOME HOME="$temp/home"
chmod -R a-w "$game"

# The installed executable: menu, credits and Quit on a real X server.
HOME=$temp/home bash "$smoke" "$prefix/bin/tovrel" || fail "the installed game's menu"
echo "installed game: all checks passed"
