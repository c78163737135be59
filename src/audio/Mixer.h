#pragma once
#include <SDL_mixer.h>

#include "audio/Sound.h"

constexpr int kSoundSlots = 20;

// The one place the game talks to SDL_mixer: the device, the loaded effects
// on their slots and the music track. Until the device is open (and after it
// is closed, or when it cannot be opened) every call is a no-op, so nothing
// above has to ask whether there is sound.
class CMixer : public CSound {
public:
    CMixer();
    CMixer(const CMixer&) = delete;
    CMixer& operator=(const CMixer&) = delete;
    ~CMixer() override;

    // Opens the device (22050 Hz, 16-bit, stereo) and loads the effects.
    // False when there is no device to open: the game then plays silently.
    bool Open();
    bool IsOpen() const { return m_open; }
    // Halts everything, frees what was loaded and gives the device back.
    void Close();

    void Play(int channel, int slot, int loops) override;
    void FadeIn(int channel, int slot, int loops, int ms) override;
    void Halt(int channel) override;

    // A track from `path`, looping until StopMusic; silence when it is
    // missing or damaged.
    void PlayMusic(const char* path);
    void StopMusic();

    // Loudness of the music and of every effect channel, 0 (silent) to 10
    // (full); heard at once, and kept for a device opened later.
    void SetVolumes(int music, int effects);

    Mix_Chunk* m_sounds[kSoundSlots];
    Mix_Music* m_music;

private:
    void LoadEffects();
    bool Playable(int channel, int slot) const;

    bool m_open;
    int m_musicVolume;
    int m_effectsVolume;
};
