#!/usr/bin/env bash
# The shipped game started fullscreen (fullscreen=1 in settings.ini) under a
# window manager that makes windows fullscreen when asked (openbox, as the
# desktops do): within its first second, with no input at all, the menu
# fills the screen to its far corner. The window manager grows the window
# after the game has drawn its first frame, and the game once slept until a
# key was pressed with a window-sized piece of the menu in one corner.
# Usage: fullscreen.sh path/to/build/game/tovrel
set -u
game=${1:?usage: fullscreen.sh path/to/tovrel}
game=$(readlink -f "$game")

if [ -z "${TOVREL_SMOKE_UNDER_XVFB:-}" ]; then
    export TOVREL_SMOKE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$game"
fi

# shellcheck source=support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/support/window.sh"

player=$(mktemp -d)
trap 'rm -rf "$player"; [ -n "${wm:-}" ] && kill "$wm" 2>/dev/null' EXIT
openbox >/dev/null 2>&1 &
wm=$!
sleep 1
mkdir -p "$player/tovrel"
printf 'fullscreen=1\n' >"$player/tovrel/settings.ini"

XDG_DATA_HOME=$player SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>&1 &
pid=$!
found=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tovrel$' | head -n 1)
[ -n "$found" ] || fail "no window named Tovrel"
sleep 1
running || fail "the game ended"
# The screen itself: the window may still be growing when it is found.
wid=$(xwininfo -root | awk '/Window id/ { print $4 }')
# At 1024 x 768 the menu is scaled to the screen's width, with bars of 26
# pixels above and below: these points lie in its lower right, far outside
# the first frame's 790 x 572 window.
for point in "900 650" "1000 700" "600 730"; do
    rgb=$(pixel $point)
    # shellcheck disable=SC2086
    echo "$rgb" | awk '{ exit !($1 + $2 + $3 > 30) }' ||
        fail "the menu does not reach $point of the screen a second after a fullscreen start (pixel is $rgb)"
done
kill "$pid"
wait "$pid" 2>/dev/null
echo "fullscreen start: the menu fills the screen"
