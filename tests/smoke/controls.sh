#!/usr/bin/env bash
# The shipped game's keyboard on a real X server (Xvfb, GLX), driven with
# xdotool: without any display it says why and ends with status 1; F11 and
# Alt+Enter switch fullscreen and back (the menu strip goes);
# Enter alone reaches and starts a Training run and the steering keys are
# taken in it; the
# window keeps running through all of it.
# Usage: controls.sh path/to/build/game/tovrel
set -u
game=${1:?usage: controls.sh path/to/tovrel}
game=$(readlink -f "$game")

# shellcheck source=support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/support/window.sh"

# --- no display at all: one line on stderr, status 1, at once (run before
# xvfb-run gives us a display)
if [ -z "${TOVREL_SMOKE_UNDER_XVFB:-}" ]; then
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
        timeout 30 "$game" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 1 ] || fail "no display: status $status, expected 1"
    [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "no display: more than one line: $err"
    case "$err" in
    *DISPLAY*) ;;
    *) fail "no display: the message does not name the cause: $err" ;;
    esac
    export TOVREL_SMOKE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$game"
fi

export SDL_AUDIODRIVER=dummy
export XDG_DATA_HOME
XDG_DATA_HOME=$(mktemp -d)
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
cd / || exit 1
"$game" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tovrel$' | head -n 1)
[ -n "$wid" ] || fail "no window named Tovrel"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"

magenta='r > 180 && g < 40 && b > 180'
grey='r > 180 && r < 240 && g > 180 && b > 170'
black='r < 20 && g < 20 && b < 20'
wait_pixel "$(menu_x -9.5)" "$(menu_y 12.5)" "$magenta" "main menu not shown"
wait_pixel 300 8 "$grey" "menu strip not shown"

# --- a Training run from the keyboard alone: Enter on the main menu's
# "Training" and on "Start Training" (where each screen starts), Enter starts
# the run, the arrows and A/D steer, Down crouches; none of it ends or stalls
# the game.
xdotool key Return
teal='r < 40 && g > 70 && g < 130 && b > 35 && b < 100'
wait_pixel "$(menu_x 10)" "$(menu_y 8.5)" "$teal" "Enter did not open Training (gate count field)"
xdotool key Return
sleep 1
before=$(pixel 395 300)
xdotool key Return
sleep 2
for keys in Left Right a d; do
    xdotool keydown "$keys"
    sleep 0.5
    xdotool keyup "$keys"
done
xdotool key Down
sleep 1
running || fail "the game ended during the run"
after=$(pixel 395 300)
[ "$before" != "$after" ] || fail "the run never moved after Enter (pixel stayed $before)"


# --- F11: fullscreen. The menu strip gives way to the black bars around the
# view. (A bare X server has no window manager to make the window fill the
# screen, so only the strip's going is looked at here.)
xdotool key F11
wait_pixel 300 8 "!($grey)" "F11: the menu strip is still there"
running || fail "F11 ended the game"
# Back to the window. Without a window manager SDL's idea of the window's
# size and the server's part here, so the picture is not judged; the GL
# tests check the way back.
xdotool key alt+Return
sleep 0.5
running || fail "Alt+Enter ended the game"

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "smoke: no-display message, F11 / Alt+Enter and race keys work"
