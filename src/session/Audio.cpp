// The document's sound and music operations. They say what should sound;
// the mixer (audio/Mixer.cpp) is the only code that talks to SDL_mixer.
#include <cstdio>
#include <string>

#include <SDL.h>

#include "race/GameRandom.h"
#include "session/TovrelDoc.h"

void CTovrelDoc::OpenAudio()
{
    m_soundTried = true;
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

namespace {

std::string MusicTrack(float random)
{
    int track = static_cast<int>(4.0f * random) + 1;
    if (track > 4)
        track = 4;
    return "music/music0" + std::to_string(track) + ".ogg";
}

} // namespace

void CTovrelDoc::StartMusic()
{
    StopMusic();
    m_random = tovrel::RandomFraction();
    m_mixer.PlayMusic(MusicTrack(m_random).c_str());
    m_musicOn = true;
}

bool CTovrelDoc::StartSoundLate()
{
    if (m_mixer.IsOpen())
        return false;
    OpenAudio();
    // The track was chosen with the first screen, while the device was still
    // closed; it starts now from its beginning.
    if (m_mixer.IsOpen() && m_musicOn)
        m_mixer.PlayMusic(MusicTrack(m_random).c_str());
    return true;
}
