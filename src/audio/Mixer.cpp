#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <dlfcn.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio/Mixer.h"
#include "audio/OggCheck.h"
#include "audio/WavCheck.h"

namespace {

// Effects by slot; slots 12 to 18 stay empty.
const struct {
    int slot;
    const char* path;
} kEffects[] = {
    {0, "sound/skiing.wav"},   {1, "sound/turn.wav"},    {2, "sound/clip.wav"},
    {3, "sound/start.wav"},    {4, "sound/finish.wav"},  {5, "sound/scream.wav"},
    {6, "sound/midtime.wav"},  {7, "sound/crowd1.wav"},  {8, "sound/crowd2.wav"},
    {9, "sound/crowd3.wav"},   {10, "sound/crowd4.wav"}, {11, "sound/hardturn.wav"},
    {19, "sound/click.wav"},
};

// A read-only data source that owns the bytes it serves and frees them when
// the mixer closes it: a music track is streamed while it plays, so the bytes
// of the plain copy must live exactly as long as the track.
struct OwnedBytes {
    std::vector<unsigned char> bytes;
    size_t at = 0;
};

OwnedBytes* Owned(SDL_RWops* source) { return static_cast<OwnedBytes*>(source->hidden.unknown.data1); }

Sint64 OwnedSize(SDL_RWops* source) { return static_cast<Sint64>(Owned(source)->bytes.size()); }

Sint64 OwnedSeek(SDL_RWops* source, Sint64 offset, int whence)
{
    OwnedBytes* owned = Owned(source);
    const Sint64 size = static_cast<Sint64>(owned->bytes.size());
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR)
        base = static_cast<Sint64>(owned->at);
    else if (whence == RW_SEEK_END)
        base = size;
    else if (whence != RW_SEEK_SET)
        return SDL_SetError("bad seek");
    // Clamped like SDL's own memory source, with no signed overflow.
    Sint64 to = base;
    if (offset > 0)
        to = offset > size - base ? size : base + offset;
    else if (offset < 0)
        to = -offset > base ? 0 : base + offset;
    owned->at = static_cast<size_t>(to);
    return to;
}

size_t OwnedRead(SDL_RWops* source, void* into, size_t size, size_t count)
{
    OwnedBytes* owned = Owned(source);
    if (size == 0 || count == 0)
        return 0;
    const size_t left = owned->bytes.size() - owned->at;
    const size_t whole = std::min(count, left / size);
    std::memcpy(into, owned->bytes.data() + owned->at, whole * size);
    owned->at += whole * size;
    return whole;
}

size_t OwnedWrite(SDL_RWops*, const void*, size_t, size_t)
{
    SDL_SetError("read-only");
    return 0;
}

int OwnedClose(SDL_RWops* source)
{
    delete Owned(source);
    SDL_FreeRW(source);
    return 0;
}

// A data source that owns the bytes it serves: the mixer frees them when it
// closes the source.
SDL_RWops* OwnedSource(std::vector<unsigned char>&& bytes)
{
    OwnedBytes* owned = new (std::nothrow) OwnedBytes;
    SDL_RWops* source = owned ? SDL_AllocRW() : nullptr;
    if (!source) {
        delete owned;
        return nullptr;
    }
    owned->bytes = std::move(bytes);
    source->size = OwnedSize;
    source->seek = OwnedSeek;
    source->read = OwnedRead;
    source->write = OwnedWrite;
    source->close = OwnedClose;
    source->type = SDL_RWOPS_UNKNOWN;
    source->hidden.unknown.data1 = owned;
    return source;
}

// The file's bytes as a data source, or nothing when the file is missing or
// fails the WAV check: a refused file is treated like a missing one.
SDL_RWops* OpenCheckedWav(const char* path)
{
    std::vector<unsigned char> bytes;
    if (!wavcheck::ReadCheckedWav(path, bytes))
        return nullptr;
    return OwnedSource(std::move(bytes));
}

// The music track's bytes as a data source, or nothing when the file is
// missing or fails the Ogg Vorbis check, which keeps damaged tracks from the
// decoder.
SDL_RWops* OpenCheckedOgg(const char* path)
{
    std::vector<unsigned char> bytes;
    if (!oggcheck::ReadCheckedOgg(path, bytes))
        return nullptr;
    return OwnedSource(std::move(bytes));
}

// SDL_mixer is loaded with the sound device, not linked: with its decoders
// and MIDI synthesiser it brings some forty libraries, which the dynamic
// loader would otherwise map and bind before the game's first line runs,
// while the player waits for the window. The device is opened after the
// first frame; so is the library now.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_LoadMUS_RW) LoadMUS_RW = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_FadeInChannelTimed) FadeInChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
};

template <typename Function>
bool Find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The library's entry points, or null (with SDL's error set) when it cannot
// be loaded: the game then plays silently, as without a device. Loaded once
// and kept until the process ends.
const MixerLibrary* Mix()
{
    static MixerLibrary mix;
    static std::string why = "an entry point is missing";
    static const bool loaded = [] {
        void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            why = dlerror();
            return false;
        }
        return Find(library, "Mix_OpenAudio", mix.OpenAudio) && Find(library, "Mix_CloseAudio", mix.CloseAudio) &&
               Find(library, "Mix_LoadWAV_RW", mix.LoadWAV_RW) && Find(library, "Mix_FreeChunk", mix.FreeChunk) &&
               Find(library, "Mix_LoadMUS_RW", mix.LoadMUS_RW) && Find(library, "Mix_FreeMusic", mix.FreeMusic) &&
               Find(library, "Mix_PlayChannelTimed", mix.PlayChannelTimed) &&
               Find(library, "Mix_FadeInChannelTimed", mix.FadeInChannelTimed) &&
               Find(library, "Mix_HaltChannel", mix.HaltChannel) && Find(library, "Mix_PlayMusic", mix.PlayMusic) &&
               Find(library, "Mix_HaltMusic", mix.HaltMusic) && Find(library, "Mix_VolumeMusic", mix.VolumeMusic) &&
               Find(library, "Mix_Volume", mix.Volume);
    }();
    if (!loaded) {
        SDL_SetError("the sound library SDL_mixer cannot be loaded: %s", why.c_str());
        return nullptr;
    }
    return &mix;
}

} // namespace

CSound& CSound::Silence()
{
    static CSound silence;
    return silence;
}

CMixer::CMixer() : m_sounds{}, m_music(nullptr), m_open(false), m_musicVolume(10), m_effectsVolume(10) {}

CMixer::~CMixer() { Close(); }

bool CMixer::Open()
{
    if (m_open)
        return true;
    if (!Mix())
        return false;
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (Mix()->OpenAudio(22050, AUDIO_S16LSB, 2, 4096) != 0)
        return false;
    m_open = true;
    SetVolumes(m_musicVolume, m_effectsVolume);
    LoadEffects();
    return true;
}

void CMixer::LoadEffects()
{
    for (const auto& effect : kEffects) {
        // A file that is missing, damaged or not a WAV leaves its slot empty.
        Mix_Chunk*& slot = m_sounds[effect.slot];
        if (slot)
            Mix()->FreeChunk(slot);
        slot = nullptr;
        SDL_RWops* source = OpenCheckedWav(effect.path);
        if (!source)
            continue;
        // The mixer does not close the source on every failure path when
        // asked to; closing it here never leaks it.
        slot = Mix()->LoadWAV_RW(source, 0);
        SDL_RWclose(source);
    }
}

void CMixer::Close()
{
    if (!m_open)
        return;
    Mix()->HaltChannel(-1);
    StopMusic();
    for (Mix_Chunk*& chunk : m_sounds) {
        if (chunk)
            Mix()->FreeChunk(chunk);
        chunk = nullptr;
    }
    Mix()->CloseAudio();
    m_open = false;
}

bool CMixer::Playable(int channel, int slot) const
{
    return m_open && channel >= kFirstFreeChannel && channel < MIX_CHANNELS && slot >= 0 &&
           slot < kSoundSlots && m_sounds[slot];
}

void CMixer::Play(int channel, int slot, int loops)
{
    if (Playable(channel, slot))
        Mix()->PlayChannelTimed(channel, m_sounds[slot], loops, -1);
}

void CMixer::FadeIn(int channel, int slot, int loops, int ms)
{
    if (Playable(channel, slot))
        Mix()->FadeInChannelTimed(channel, m_sounds[slot], loops, ms, -1);
}

void CMixer::Halt(int channel)
{
    if (m_open && channel >= -1 && channel < MIX_CHANNELS)
        Mix()->HaltChannel(channel);
}

void CMixer::PlayMusic(const char* path)
{
    StopMusic();
    if (!m_open)
        return;
    // The track streams from the plain copy of the file; the mixer closes (and so
    // frees) them with the track, or at once when it cannot load it.
    SDL_RWops* source = OpenCheckedOgg(path);
    m_music = source ? Mix()->LoadMUS_RW(source, 1) : nullptr;
    if (m_music)
        Mix()->PlayMusic(m_music, -1);
}

void CMixer::StopMusic()
{
    if (!m_open)
        return;
    Mix()->HaltMusic();
    if (m_music) {
        Mix()->FreeMusic(m_music);
        m_music = nullptr;
    }
}

void CMixer::SetVolumes(int music, int effects)
{
    m_musicVolume = music < 0 ? 0 : music > 10 ? 10 : music;
    m_effectsVolume = effects < 0 ? 0 : effects > 10 ? 10 : effects;
    if (!m_open)
        return;
    // Both last beyond the track and the sounds playing now: every channel
    // and every later track plays at this loudness.
    Mix()->VolumeMusic(MIX_MAX_VOLUME * m_musicVolume / 10);
    Mix()->Volume(-1, MIX_MAX_VOLUME * m_effectsVolume / 10);
}
