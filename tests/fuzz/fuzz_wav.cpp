// Sounds: the WAV check must end on any bytes, and whatever it lets through
// goes to SDL_mixer exactly as the game hands it over (the plain copy of the
// format and the samples, as an effect and as a music track), with the dummy
// audio driver and the mixer opened once as the game opens it. SDL and SDL_mixer are not built
// with the checkers, so a fault of theirs shows only as a crash, a leak or a
// bad access to memory this side allocated; the check exists to stop those.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "FuzzFile.h"
#include "audio/WavCheck.h"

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
    static ScratchFile input(".wav");

    // The check on the bytes as given, then on the file the game would read.
    const wavcheck::Verdict verdict = wavcheck::CheckWav(data, size);
    std::vector<unsigned char> bytes;
    const bool accepted = wavcheck::ReadCheckedWav(input.Hold(data, size), bytes);
    FUZZ_CHECK(accepted == (verdict == wavcheck::Verdict::Ok));
    if (!accepted)
        return 0;

    // The plain copy holds the format and the samples and nothing else: it
    // passes the check again and copies to itself.
    FUZZ_CHECK(bytes.size() >= wavcheck::kPlainHeaderBytes);
    const uint32_t samples = bytes[40] | bytes[41] << 8 | bytes[42] << 16 | static_cast<uint32_t>(bytes[43]) << 24;
    FUZZ_CHECK(bytes.size() == wavcheck::kPlainHeaderBytes + samples + (samples & 1));
    std::vector<unsigned char> again;
    FUZZ_CHECK(wavcheck::PlainWav(bytes.data(), bytes.size(), again));
    FUZZ_CHECK(again == bytes);

    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    FUZZ_CHECK(source);
    if (Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0))
        Mix_FreeChunk(chunk);
    SDL_RWclose(source);

    // Music streams from its source while it plays; the game's source owns
    // a copy of the bytes, as this one does.
    source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    FUZZ_CHECK(source);
    if (Mix_Music* music = Mix_LoadMUS_RW(source, 1))
        Mix_FreeMusic(music);
    return 0;
}
