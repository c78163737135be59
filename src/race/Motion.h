#pragma once
#include <cstdint>

#include "race/Race.h"

// The skier's motion as one tick of physics sees it. The race keeps these
// values in its own members; the step functions below are the one copy of
// the physics, shared by the race and by programs that plan a run ahead
// (the autopilot), so a planned run is skied exactly as planned.
struct SkierMotion {
    float heading = 0;
    float speed = 0;
    float velX = 0;
    float posX = 0;
    float posY = 0;
    float sidePush = 0;
    float turnBoost = 0;
    float brake = 1;
    float slopeAngle = 40;
    int32_t segment = 0;
    float segmentEnd = 3;
};

namespace tovrel {

// Steering input 0 none, 1 left, 2 right; anything else only clears the push.
void SteerStep(SkierMotion& m, int input);
// Gravity, friction, drag, the speed cap and the course edges.
void PhysicsStep(SkierMotion& m, float cap);
// Moves on to the next profile segment once the skier has passed the end of
// the current one (at most one per tick, never past the last record).
void SegmentStep(SkierMotion& m, const ProfileSegment* segments);
// Space in a skiing tick (phase 10): on the straight to the finish with the
// skis in the fall line the skier crouches a little deeper each tick until
// the tuck is complete; anywhere else he brakes for one tick. The heading is
// pushed out by 8 so that the Steer(0) that follows leaves it unchanged.
void CrouchOrBrakeStep(float& heading, float& brake, float& bodyPitch, int& phase, bool onFinalStraight);
// The frame's move by the speeds of the tick.
void PositionStep(SkierMotion& m);

// How a gate judges the skier at course x X and distance posY: not yet at
// its line, passed between the poles, or missed. The finish has the wider
// opening (isFinish).
enum class GateCall { NotAtLine, Passed, Missed };
GateCall JudgeGate(const Gate& gate, bool isFinish, float X, float posY);

SkierMotion MotionOf(const CRace& race);
void StoreMotion(CRace& race, const SkierMotion& m);

constexpr float kSpeedCap = 0.4f;
constexpr float kTuckSpeedCap = 0.6f;
constexpr float kCourseHalfWidth = 12.0f;

} // namespace tovrel
