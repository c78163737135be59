# Shared by scripts/fuzz and scripts/test --all: the one checked build, in
# build-asan/. clang; AddressSanitizer and UndefinedBehaviorSanitizer on
# everything, and libFuzzer's coverage hooks on the game library, so the
# fuzz targets and the sanitized test programs are built from the same
# objects. Any report ends the program (no recovery from undefined
# behaviour).
TOVREL_ASAN_BUILD=build-asan

tovrel_configure_asan_build() {
    # -O1 with line tables only: what the sanitizers' reports need (file and
    # line of every frame), in less compile time than -O2 with full
    # debugging information.
    cmake -S . -B "$TOVREL_ASAN_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG" \
        -DTOVREL_FUZZ=ON -DTOVREL_TESTS=ON >/dev/null
}
