// tovrel_soundgen <game folder>
//
// Synthesises every sound effect and music track of the game into
// <game folder>/sound and <game folder>/music. Deterministic: the same
// program writes the same bytes every time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Sounds.h"

namespace {

bool Write(const std::string& root, const soundgen::Sound& s)
{
    std::string path = root + "/" + s.path;
    if (!soundgen::WriteWav(path, s.left, s.right)) {
        std::fprintf(stderr, "tovrel_soundgen: cannot write %s\n", path.c_str());
        return false;
    }
    double seconds = static_cast<double>(s.left.size()) / soundgen::kRate;
    // The rms covers the left channel only, while the peak is the larger of the two channels.
    std::printf("  %-20s %6.2f s  peak %.3f  rms %.3f%s\n", s.path.c_str(), seconds,
                std::max(soundgen::Peak(s.left), soundgen::Peak(s.right)), soundgen::Rms(s.left),
                s.loops ? "  (loop)" : "");
    return true;
}

}  // namespace

// Exits with 0 when every file was written, 1 when a folder or file failed, and 2 for a wrong
// argument count.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovrel_soundgen <game folder>\n");
        return 2;
    }
    auto started = std::chrono::steady_clock::now();
    std::string root = argv[1];
    std::error_code ec;
    for (const char* sub : {"sound", "music"}) {
        // Makes missing parents too and accepts folders that exist. Passing ec reports failure
        // without an exception. WriteWav creates no folders, so this has to come first.
        std::filesystem::create_directories(root + "/" + sub, ec);
        if (ec) {
            std::fprintf(stderr, "tovrel_soundgen: cannot create %s/%s: %s\n", root.c_str(), sub,
                         ec.message().c_str());
            return 1;
        }
    }
    bool ok = true;
    // Write() stands left of && so that it runs even after a failure; swapped, the first bad file
    // would stop the remaining ones from being written.
    for (const auto& s : soundgen::MakeEffects()) ok = Write(root, s) && ok;
    for (int n = 1; n <= 4; ++n) ok = Write(root, soundgen::MakeMusic(n)) && ok;
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("tovrel_soundgen: %s in %.2f s\n", ok ? "done" : "FAILED", elapsed);
    return ok ? 0 : 1;
}
