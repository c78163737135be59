#!/usr/bin/env bash
# Copies of the shipped game side by side (offscreen: no X server needed):
#  - a second copy on the same player's folder ends at once with status 0
#    and one line, having brought the first forward, opened no window and
#    written nothing;
#  - the first plays on, and still ends cleanly (status 0) when asked;
#  - a copy on another player's folder is not held back.
# Usage: two_copies.sh path/to/build/game/tovrel
set -u
game=$(readlink -f "${1:?usage: two_copies.sh path/to/tovrel}")

temp=$(mktemp -d "${TMPDIR:-/tmp}/tovrel-copies-XXXXXX")
running=()
cleanup() {
    local pid
    for pid in "${running[@]}"; do kill -9 "$pid" 2>/dev/null; done
    rm -rf "$temp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
cd / || exit 1

# start <name> <data home>: a copy in the background, its pid in $started.
start() {
    XDG_DATA_HOME=$2 "$game" >"$temp/$1.out" 2>"$temp/$1.err" &
    started=$!
    running+=("$started")
}
# held <data home>: some copy holds that player's folder.
held() {
    [ -e "$1/tovrel/tovrel.lock" ] && ! flock -n "$1/tovrel/tovrel.lock" true
}
# wait_held <name> <pid> <data home>: up to 30 s for the copy to take its
# folder (start-up on a busy machine with a software GL can be slow).
wait_held() {
    local i
    for ((i = 0; i < 300; i++)); do
        held "$3" && return 0
        kill -0 "$2" 2>/dev/null || fail "$1 ended at start: $(cat "$temp/$1.out" "$temp/$1.err")"
        sleep 0.1
    done
    fail "$1 never took its player's folder"
}
# end <name> <pid>: asked to end as the desktop asks (SIGTERM); it must go
# within 10 s with status 0.
end() {
    local i status
    kill -TERM "$2"
    for ((i = 0; i < 100; i++)); do
        kill -0 "$2" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$2" 2>/dev/null && fail "$1 did not end within 10 s of SIGTERM"
    wait "$2"
    status=$?
    [ "$status" -eq 0 ] || fail "$1 ended with status $status: $(cat "$temp/$1.err")"
}
# contents <folder>: every file with its size, time and checksum.
contents() {
    find "$1" -printf '%p %s %T@\n' | sort
    find "$1" -type f -exec sha256sum {} + | sort -k2
}

home=$temp/home
mkdir -p "$home"
start first "$home"
first=$started
wait_held first "$first" "$home"
# The first copy's window is up once its start-up settles; the second waits
# for its answer meanwhile in any case.
sleep 1
before=$(contents "$home")

# --- the second copy on the same folder
SECONDS=0
XDG_DATA_HOME=$home timeout 30 "$game" >"$temp/second.out" 2>"$temp/second.err"
status=$?
took=$SECONDS
[ "$status" -eq 0 ] || fail "the second copy ended with status $status: $(cat "$temp/second.out" "$temp/second.err")"
[ "$took" -le 15 ] || fail "the second copy took $took s to step aside"
said=$(cat "$temp/second.out" "$temp/second.err")
[ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] || fail "the second copy said more than one line: $said"
case "$said" in
*"already running"*"front"*) ;;
*) fail "the second copy said: $said" ;;
esac
[ "$(contents "$home")" = "$before" ] || fail "the second copy wrote into the player's folder"
kill -0 "$first" 2>/dev/null || fail "the first copy ended when the second started"

# --- another player's folder: not held back
other=$temp/other
mkdir -p "$other"
start elsewhere "$other"
elsewhere=$started
wait_held elsewhere "$elsewhere" "$other"
sleep 1
kill -0 "$elsewhere" 2>/dev/null || fail "the copy on another folder ended: $(cat "$temp/elsewhere.out" "$temp/elsewhere.err")"
kill -0 "$first" 2>/dev/null || fail "the first copy ended"

end elsewhere "$elsewhere"
end first "$first"
running=()
held "$home" && fail "the lock outlived the game"
echo "two copies: the second stepped aside with status 0 and one line; other folders run"
