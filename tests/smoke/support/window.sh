# Shared by the smoke scripts: reading and clicking the game's window on the
# X server. Set `wid` (the window) and `pid` (the game) before using them.

fail() {
    echo "FAIL: $*"
    [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
    exit 1
}

strip=20  # the menu strip above the view

# Window pixel of a menu-unit point, as the view converts at 790 x 552.
menu_x() { awk -v u="$1" 'BEGIN { printf "%d", (u + 29.6) * 13.3445946 }'; }
menu_y() { awk -v u="$1" -v s="$strip" 'BEGIN { printf "%d", (20.7 - u) * 13.33333 + s }'; }

# "r g b" of a window pixel, read from an xwd dump of the window.
pixel() {
    local x=$1 y=$2 dump
    dump=$(mktemp)
    xwd -id "$wid" -silent >"$dump" 2>/dev/null || { rm -f "$dump"; echo "0 0 0"; return; }
    be32() { od -An -tu1 -j "$2" -N4 "$1" | awk '{ print (($1 * 256 + $2) * 256 + $3) * 256 + $4 }'; }
    local header byte_order bits bytes_per_line colours offset
    header=$(be32 "$dump" 0)
    byte_order=$(be32 "$dump" 28)
    bits=$(be32 "$dump" 44)
    bytes_per_line=$(be32 "$dump" 48)
    colours=$(be32 "$dump" 76)
    offset=$((header + colours * 12 + y * bytes_per_line + x * bits / 8))
    od -An -tu1 -j "$offset" -N3 "$dump" |
        awk -v order="$byte_order" '{ if (order == 0) print $3, $2, $1; else print $1, $2, $3 }'
    rm -f "$dump"
}

click() {
    xdotool mousemove --window "$wid" "$1" "$2" click 1
    sleep 0.4
}

# Waits up to 10 s for a pixel to pass a test written in awk on r, g, b.
wait_pixel() {
    local x=$1 y=$2 test=$3 what=$4 rgb
    for _ in $(seq 1 50); do
        rgb=$(pixel "$x" "$y")
        if echo "$rgb" | awk "{ r = \$1; g = \$2; b = \$3; exit !($test) }"; then
            return 0
        fi
        sleep 0.2
    done
    fail "$what (pixel $x,$y is $rgb)"
}

running() { kill -0 "$pid" 2>/dev/null; }
