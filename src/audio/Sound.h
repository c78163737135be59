#pragma once

// What the race and the menus want heard, on the mixer's fixed channels.
// The game never talks to the mixer itself: it says what should sound here,
// and only the audio code turns that into mixer calls. This base is silence
// itself: a ghost's race, a race in a test, or a game that found no sound
// device plays through it, and every call is a no-op.
class CSound {
public:
    virtual ~CSound() = default;

    // The effect in `slot` on `channel` (-1: the first free one), repeated
    // `loops` more times (-1: until halted); it replaces what the channel played.
    virtual void Play(int /*channel*/, int /*slot*/, int /*loops*/) {}
    // The same, rising from silence over `ms` milliseconds.
    virtual void FadeIn(int /*channel*/, int /*slot*/, int /*loops*/, int /*ms*/) {}
    virtual void Halt(int /*channel*/) {}

    // One silent instance for everyone who has nothing to play through.
    static CSound& Silence();
};

// Sound slots, in loading order; 12 to 18 stay empty.
enum SoundSlot {
    kSkiingSound = 0,
    kTurnSound = 1,
    kClipSound = 2,
    kStartSound = 3,
    kFinishCrowdSound = 4,
    kScreamSound = 5,
    kMidtimeSound = 6,
    kFirstCheerSound = 7,   // crowd1 to crowd4: 7 to 10
    kHardTurnSound = 11,
    kClickSound = 19,
};

// Mixing channels: the skiing and finish crowd loops have their own, the
// turn and the hard braking share one.
enum SoundChannel {
    kFirstFreeChannel = -1,
    kSkiingChannel = 0,
    kTurnChannel = 1,
    kClipChannel = 2,
    kStartChannel = 3,
    kFinishCrowdChannel = 4,
    kScreamChannel = 5,
    kMidtimeChannel = 6,
    kCheerChannel = 7,
};
