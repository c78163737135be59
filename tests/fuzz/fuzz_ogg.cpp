// Music: the Ogg Vorbis check must end on any bytes, and whatever it lets
// through goes to SDL_mixer as the game hands it over (the file's bytes as a
// music stream), and is decoded whole as well, so the Vorbis decoder sees
// every packet. SDL_mixer and libvorbis are not built with the checkers: a
// fault of theirs shows only as a crash, a leak or a bad access to memory
// this side allocated; the check exists to stop those.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "FuzzFile.h"
#include "audio/OggCheck.h"

using tovrel::fuzz::ScratchFile;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096) != 0) {
        std::fprintf(stderr, "tovrel fuzz: no mixer: %s\n", SDL_GetError());
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static ScratchFile input(".ogg");

    // The check on the bytes as given, then on the file the game would read.
    const oggcheck::Verdict verdict = oggcheck::CheckOgg(data, size);
    std::vector<unsigned char> bytes;
    const bool accepted = oggcheck::ReadCheckedOgg(input.Hold(data, size), bytes);
    FUZZ_CHECK(accepted == (verdict == oggcheck::Verdict::Ok));
    if (!accepted) {
        FUZZ_CHECK(bytes.empty());
        return 0;
    }
    FUZZ_CHECK(bytes.size() == size && std::equal(bytes.begin(), bytes.end(), data));

    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    FUZZ_CHECK(source);
    if (Mix_Music* music = Mix_LoadMUS_RW(source, 1))
        Mix_FreeMusic(music);

    source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    FUZZ_CHECK(source);
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0))
        Mix_FreeChunk(chunk);
    SDL_RWclose(source);
    return 0;
}
