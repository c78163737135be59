// The document's sound and music operations. They say what should sound;
// the mixer (audio/Mixer.cpp) is the only code that talks to SDL_mixer.
#include <cstdio>
#include <string>

#include <SDL.h>

#include "race/GameRandom.h"
#include "ui/TovrelDoc.h"

void CTovrelDoc::OpenAudio()
{
    if (m_mixer.Open())
        return;
    // Without a sound device the game plays on in silence: every effect and
    // music call is then a no-op. The line stays where scripts expect it.
    std::printf("Unable to open audio!\n");
    std::fflush(stdout);
    std::fprintf(stderr, "Tovrel: no sound device (%s); playing without sound.\n", SDL_GetError());
}

void CTovrelDoc::PlaySound(int channel, int slot, int loops) { m_mixer.Play(channel, slot, loops); }

void CTovrelDoc::PlayTurnSound() { PlaySound(kTurnChannel, kTurnSound, 0); }

void CTovrelDoc::PlayStartSound() { PlaySound(kStartChannel, kStartSound, 0); }

void CTovrelDoc::PlayClickSound() { PlaySound(kFirstFreeChannel, kClickSound, 0); }

void CTovrelDoc::StopChannel(int channel) { m_mixer.Halt(channel); }

void CTovrelDoc::StopMusic()
{
    m_mixer.StopMusic();
    m_musicOn = false;
}

void CTovrelDoc::StartMusic()
{
    StopMusic();
    m_random = tovrel::RandomFraction();
    int track = static_cast<int>(4.0f * m_random) + 1;
    if (track > 4)
        track = 4;
    const std::string path = "music/music0" + std::to_string(track) + ".ogg";
    m_mixer.PlayMusic(path.c_str());
    m_musicOn = true;
}
