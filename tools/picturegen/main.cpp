// Draws every picture of the game and writes them as 24-bit BMP files into
// the game folder (textures/ and screens/). Deterministic: the same bytes on
// every run.
//
//   tovrel_picturegen <game folder> [--contact-sheet <file.png>] [--png-dir <folder>]
//                     [--icons <folder>]
//
// --png-dir also writes every picture as PNG there, to look at them closely.
// --icons writes the desktop icon as an icon theme tree there:
// <folder>/48x48/apps/tovrel.png, 128x128 and 256x256 likewise.
#include "ImageFiles.h"
#include "Pictures.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

using namespace picturegen;

static bool isPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }

int main(int argc, char** argv)
{
    std::string outDir, sheetPath, pngDir, iconDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--contact-sheet") == 0 && i + 1 < argc)
            sheetPath = argv[++i];
        else if (std::strcmp(argv[i], "--png-dir") == 0 && i + 1 < argc)
            pngDir = argv[++i];
        else if (std::strcmp(argv[i], "--icons") == 0 && i + 1 < argc)
            iconDir = argv[++i];
        else if (outDir.empty() && argv[i][0] != '-')
            outDir = argv[i];
        else {
            std::fprintf(stderr, "usage: %s <game folder> [--contact-sheet <file.png>] [--png-dir <folder>] [--icons <folder>]\n", argv[0]);
            return 2;
        }
    }
    if (outDir.empty()) {
        std::fprintf(stderr, "usage: %s <game folder> [--contact-sheet <file.png>] [--png-dir <folder>] [--icons <folder>]\n", argv[0]);
        return 2;
    }
    auto started = std::chrono::steady_clock::now();

    Font font;
    std::string error;
    if (!font.open(error)) {
        std::fprintf(stderr, "tovrel_picturegen: %s\n", error.c_str());
        return 1;
    }

    std::vector<Picture> pictures;
    addRaceTextures(pictures, font);
    addVictoryPictures(pictures, font);
    addScreenPictures(pictures, font);
    // Not on the contact sheet: one language's titles show what they all are.
    if (sheetPath.empty()) {
        addTranslatedTitles(pictures, font, (std::filesystem::path(outDir) / "locale").string());
        addTranslatedTextures(pictures, font, (std::filesystem::path(outDir) / "locale").string());
    }

    std::error_code ec;
    for (const char* sub : {"textures", "screens"}) {
        std::filesystem::create_directories(std::filesystem::path(outDir) / sub, ec);
        if (ec) {
            std::fprintf(stderr, "tovrel_picturegen: cannot create %s/%s: %s\n", outDir.c_str(), sub,
                         ec.message().c_str());
            return 1;
        }
    }
    for (const Picture& p : pictures) {
        // OpenGL of the game's era takes only power-of-two textures.
        if (!isPowerOfTwo(p.image.width()) || !isPowerOfTwo(p.image.height())) {
            std::fprintf(stderr, "tovrel_picturegen: %s is %dx%d, not a power of two\n", p.file.c_str(),
                         p.image.width(), p.image.height());
            return 1;
        }
        std::string path = (std::filesystem::path(outDir) / p.file).string();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (!writeBmp(p.image, path)) {
            std::fprintf(stderr, "tovrel_picturegen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    if (!pngDir.empty()) {
        std::filesystem::create_directories(pngDir, ec);
        for (const Picture& p : pictures) {
            std::string name = std::filesystem::path(p.file).stem().string() + ".png";
            if (!writePng(p.image, (std::filesystem::path(pngDir) / name).string())) {
                std::fprintf(stderr, "tovrel_picturegen: cannot write into %s\n", pngDir.c_str());
                return 1;
            }
        }
    }
    if (!iconDir.empty()) {
        for (const Icon& icon : makeIcons()) {
            const std::string size = std::to_string(icon.size);
            const std::filesystem::path folder = std::filesystem::path(iconDir) / (size + "x" + size) / "apps";
            std::filesystem::create_directories(folder, ec);
            const std::string path = (folder / "tovrel.png").string();
            if (ec || !writePngWithAlpha(icon.image, icon.alpha, path)) {
                std::fprintf(stderr, "tovrel_picturegen: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    if (!sheetPath.empty() && !writePng(makeContactSheet(pictures, font), sheetPath)) {
        std::fprintf(stderr, "tovrel_picturegen: cannot write %s\n", sheetPath.c_str());
        return 1;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("tovrel_picturegen: %zu pictures in %s (%.2f s)\n", pictures.size(), outDir.c_str(), seconds);
    return 0;
}
