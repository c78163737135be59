# Shared by scripts/play and scripts/test: install the Debian packages that
# are missing (nothing at all when everything is there).

# What building and running the game needs (vorbis-tools: oggenc encodes the
# music; dpkg-dev: dpkg-buildflags names Debian's hardening flags; binutils:
# objcopy takes the .comment section out of the packaged executable;
# gettext: msgfmt builds the language catalogues, xgettext collects their texts).
TOVREL_BUILD_PACKAGES="g++ make cmake pkg-config zlib1g-dev libsdl2-dev libsdl2-mixer-dev
  libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri libfreetype-dev libfontconfig-dev fonts-liberation2
  vorbis-tools dpkg-dev binutils gettext"

# What the test suite adds: GoogleTest, the offscreen EGL path of the GL
# tests, Xvfb with xdotool, xwd and xwininfo for the smoke tests of the
# shipped game, openbox (a window manager that makes windows fullscreen, as
# desktops do) for the fullscreen start, the validators of the installed menu
# entry and AppStream metainfo, gio (libglib2.0-bin) to start the game from
# the installed menu entry as a desktop does, lintian for the Debian package,
# and clang with its runtime libraries (libFuzzer) for the fuzz targets.
TOVREL_TEST_PACKAGES="googletest libgtest-dev libegl1 libegl-mesa0 xvfb xauth xdotool x11-apps x11-utils
  desktop-file-utils appstream libglib2.0-bin lintian clang libclang-rt-dev openbox"

tovrel_install_packages() {
    local missing=() package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
            missing+=("$package")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0

    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing packages (${missing[*]}) and no sudo to install them; install them as root." >&2
            return 1
        fi
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Runs a command as root: directly when we are root (sudo may not even be
# installed then), through sudo otherwise.
tovrel_as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "Not root and no sudo: run '$*' as root." >&2
        return 1
    fi
}

tovrel_jobs() {
    nproc 2>/dev/null || echo 2
}
