#pragma once
#include "screens/Screen.h"

// "TRAINING": the course set up (gates, slope, turns) and started.
class CTrainingScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kGatesLabel = 10,
        kGates = 11,      // the gate count, typed
        kGatesHint = 12,  // beside it: what it accepts, once a count has been refused
        kSlopeLabel = 20,
        kSlopeFirst = 21,  // Gentle, Normal, Steep: 21..23
        kTurnsLabel = 30,
        kTurnsFirst = 31,  // Slow, Normal, Fast: 31..33
        kChoiceCount = 3,  // in each of the two groups
        kStart = 80,
        kQuit = 90,
    };
    static constexpr int kMinGates = 5;
    static constexpr int kMaxGates = 59;

    explicit CTrainingScreen(CScreens& screens) : CScreen(screens, "TRAINING", false) {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kStart; }
    int Back() const override { return kQuit; }

private:
    void Start();
};
