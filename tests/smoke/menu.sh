#!/usr/bin/env bash
# The shipped game on a real X server (Xvfb, GLX), driven with xdotool: the
# main menu shows, a click on nothing keeps it running, the credits open and
# lead back, "Single Race" and "Start Race" reach the pre-race screen and
# "Quit Single Race" leads back, "Quit" ends it with status 0; without a
# sound device it says so and plays on in silence: the main menu and a
# Training run.
# Usage: menu.sh path/to/build/game/tovrel
set -u
game=${1:?usage: menu.sh path/to/tovrel}
game=$(readlink -f "$game")

if [ -z "${TOVREL_SMOKE_UNDER_XVFB:-}" ]; then
    export TOVREL_SMOKE_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$game"
fi

# shellcheck source=support/window.sh
source "$(dirname "${BASH_SOURCE[0]}")/support/window.sh"

# --- without a sound device: the message, then the main menu and a Training
# run in silence
quiet=$(mktemp -d)
SDL_AUDIODRIVER=no-such-audio-driver "$game" >"$quiet/out" 2>"$quiet/err" &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tovrel$' | head -n 1)
[ -n "$wid" ] || fail "no audio: no window named Tovrel"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
wait_pixel "$(menu_x -9.5)" "$(menu_y 12.5)" 'r > 180 && g < 40 && b > 180' "no audio: main menu not shown"
click "$(menu_x -9.5)" "$(menu_y 12.5)"             # Training
click "$(menu_x 9.5)" "$(menu_y -18)"              # Start Training
sleep 1
before=$(pixel 395 300)
xdotool key Return
sleep 2
running || fail "no audio: the game ended during the Training run"
[ "$before" != "$(pixel 395 300)" ] || fail "no audio: the Training run never moved"
kill "$pid"
wait "$pid" 2>/dev/null
grep -qx "Unable to open audio!" "$quiet/out" || fail "no audio: printed '$(cat "$quiet/out")'"
grep -q "playing without sound" "$quiet/err" || fail "no audio: stderr said '$(cat "$quiet/err")'"
rm -rf "$quiet"

# --- the main menu; CI machines have no sound card, so a silent mixer
export SDL_AUDIODRIVER=dummy
cd / || exit 1  # the game must find its folders from anywhere
said=$(mktemp)
"$game" >"$said" 2>&1 &
pid=$!
wid=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tovrel$' | head -n 1)
[ -n "$wid" ] || fail "no window named Tovrel"

magenta='r > 180 && g < 40 && b > 180'
training_x=$(menu_x -9.5); training_y=$(menu_y 12.5)
wait_pixel "$training_x" "$training_y" "$magenta" "main menu not shown (Training button)"
wait_pixel "$(menu_x -20)" "$(menu_y -19.5)" 'r > 200 && g > 200 && b > 200' "credit line not shown"

# Nothing under the pointer: nothing happens.
click "$(menu_x 20)" "$(menu_y -9)"
running || fail "a click on nothing ended the game"

# Options (between "Time Run" and "Quit") and "Back".
click "$(menu_x 0)" "$(menu_y -9.5)"
teal='r < 40 && g > 70 && g < 130 && b > 35 && b < 100'
wait_pixel "$(menu_x 4)" "$(menu_y 14.25)" 'r < 100 && g > 110 && b > 80 && b < 150' "Options screen not shown (music volume)"
click "$(menu_x 0)" "$(menu_y -18)"
wait_pixel "$training_x" "$training_y" "$magenta" "Back did not return from Options"

# Credits (beside "Quit") and back.
click "$(menu_x 17)" "$(menu_y -15)"
wait_pixel "$(menu_x -14.5)" "$(menu_y 14.5)" 'r < 40 && g > 100 && g < 160 && b > 30 && b < 100' "credits not shown"
click "$(menu_x 0)" "$(menu_y -13.5)"  # where "Quit" is on the main menu
running || fail "a click on the credits screen ended the game"
click "$(menu_x 0)" "$(menu_y -18)"
wait_pixel "$training_x" "$training_y" "$magenta" "Back to Main Menu did not return"

# Single Race: its screen, "Start Race" (with no name typed, "Yes" to its
# question) to the pre-race screen with the start list and the course map, and "Quit Single Race" back to the main menu.
click "$(menu_x 0)" "$(menu_y 6)"  # "Single Race"
wait_pixel "$(menu_x -5)" "$(menu_y 5.5)" "$teal" "Single Race screen not shown (first name field)"
click "$(menu_x 9.5)" "$(menu_y -18)"  # "Start Race"
click "$(menu_x -7)" "$(menu_y -6)"    # "Yes" to watching the computer racers
light='r > 170 && g > 170 && b > 170'
wait_pixel "$(menu_x 10)" "$(menu_y 0)" "$light" "pre-race screen not shown (course map)"
wait_pixel "$(menu_x 27)" "$(menu_y 11.6)" "$light" "pre-race screen not shown (number of gates)"
wait_pixel "$(menu_x -9.5)" "$(menu_y 12.5)" 'r < 40 && g > 80 && b < 60' "pre-race screen not shown (start list)"
running || fail "the pre-race screen ended the game"
click "$(menu_x -9.5)" "$(menu_y -18)"  # "Quit Single Race"
wait_pixel "$training_x" "$training_y" "$magenta" "Quit Single Race did not return to the main menu"

# Quit.
click "$(menu_x 0)" "$(menu_y -15)"
for _ in $(seq 1 50); do
    running || break
    sleep 0.2
done
running && fail "Quit did not end the game"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "Quit ended with status $status"
# The game loads SDL_mixer itself once its menu is up (it is not linked, so
# that the libraries it brings do not delay the window): the dummy device
# opened all the same.
! grep -q "Unable to open audio" "$said" || fail "with a sound device: '$(cat "$said")'"
rm -f "$said"
if command -v objdump >/dev/null; then
    ! objdump -p "$game" | grep -q 'NEEDED.*libSDL2_mixer' || fail "SDL_mixer is linked, loaded before main"
fi
echo "smoke: main menu, credits, the pre-race screen and Quit work"
