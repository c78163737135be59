#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

#include "race/GameRandom.h"
#include "ui/TovrelDoc.h"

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

} // namespace

void CTovrelDoc::OpenAudio()
{
    m_race.m_music = nullptr;
    SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 4096) != 0) {
        std::printf("Unable to open audio!\n");
        std::fflush(stdout);
        std::exit(1);
    }
    for (const auto& effect : kEffects) {
        // A file that is missing or not a WAV leaves its slot empty.
        Mix_Chunk*& slot = m_race.m_sounds[effect.slot];
        if (slot)
            Mix_FreeChunk(slot);
        SDL_RWops* source = SDL_RWFromFile(effect.path, "rb");
        slot = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    }
}

void CTovrelDoc::PlaySound(int channel, int slot, int loops)
{
    if (slot < 0 || slot >= kSoundSlots || !m_race.m_sounds[slot])
        return;
    Mix_PlayChannelTimed(channel, m_race.m_sounds[slot], loops, -1);
}

void CTovrelDoc::PlayTurnSound() { PlaySound(1, 1, 0); }

void CTovrelDoc::PlayStartSound() { PlaySound(3, 3, 0); }

void CTovrelDoc::PlayClickSound() { PlaySound(-1, 19, 0); }

void CTovrelDoc::StopChannel(int channel) { Mix_HaltChannel(channel); }

void CTovrelDoc::StopMusic()
{
    Mix_HaltMusic();
    if (m_race.m_music) {
        Mix_FreeMusic(m_race.m_music);
        m_race.m_music = nullptr;
    }
    m_musicOn = false;
}

void CTovrelDoc::StartMusic()
{
    StopMusic();
    m_random = tovrel::RandomFraction();
    int track = static_cast<int>(4.0f * m_random) + 1;
    if (track > 4)
        track = 4;
    const std::string path = "music/music0" + std::to_string(track) + ".wav";
    m_race.m_music = Mix_LoadMUS(path.c_str());
    if (m_race.m_music)
        Mix_PlayMusic(m_race.m_music, -1);
    m_musicOn = true;
}
