#include "race/Motion.h"
#include "race/Race.h"

// The phase animations: the start push-off, crouch or brake, and the ends of
// a run (finishing, stopping after a miss, stumbling at a pole).
namespace {

// Finished (1), finished in the lead (2) and stopping after a miss (3): the
// skier rises out of any crouch, then turns his skis across until he stands.
void Stop(CRace& race, int phase)
{
    if (race.m_bodyPitch > 0) {
        race.m_bodyPitch -= 5;
    } else {
        race.m_bodyPitch = 0;
        race.m_heading += (100 - race.m_heading) / 15;
        if (phase == 1) {
            race.m_headYaw += 3;
            race.m_armSwingR += 2;
            race.m_armSwingL += 2;
        } else if (phase == 2) {
            race.m_headYaw += 25;
            if (race.m_headYaw > 90)
                race.m_headYaw = 90;
            race.m_armSwingL -= 1.9f;
        } else {
            race.m_headPitch -= 10;
            if (race.m_headPitch < -30)
                race.m_headPitch = -30;
            race.m_armSwingR += 2;
            race.m_armSwingL += 2;
        }
        if (race.m_heading > 90) {
            race.m_phaseStep = 1;
            race.m_phase = 0;
            race.EndRun();
        }
        if (phase == 2) {
            race.m_viewOffsetY -= 0.35f;
            race.m_viewOffsetZ += 0.3f;
        } else {
            race.m_viewOffsetY -= 0.2f;
            race.m_viewOffsetZ += 0.2f;
        }
    }
    race.EmitSpray(2);
    race.PlayRunSounds();
}

// Stumbling at a pole: phase 4 throws the left leg out, phase 5 the right.
void Stumble(CRace& race, int phase)
{
    const bool left = phase == 4;
    float& leg = left ? race.m_legRollL : race.m_legRollR;
    const float out = left ? 1.0f : -1.0f;   // the direction the leg is thrown
    int& step = race.m_phaseStep;
    if (leg * out < 40 && step == 1) {
        leg += 20 * out;
        race.m_bodyPitch += 8;
        race.m_bodyRoll += 8 * out;
    }
    if (leg * out >= 40 && step == 1)
        step = 2;
    if (leg * out > 0 && step == 2) {
        leg -= 5 * out;
        race.m_bodyPitch -= 2;
        race.m_bodyRoll -= 2 * out;
    }
    if (leg * out <= 0 && step == 2)
        step = 3;
    if (step == 3) {
        step = 1;
        race.m_phase = 3;
    }
    if (race.m_poleTiltL > 0)
        race.m_poleTiltL += 8;
    if (race.m_poleTiltR > 0)
        race.m_poleTiltR += 8;
    race.EmitSpray(left ? 2 : 1);
}

// Space: a tuck on the straight to the finish, a brake anywhere else.
void CrouchOrBrake(CRace& race)
{
    tovrel::CrouchOrBrakeStep(race.m_heading, race.m_brake, race.m_bodyPitch, race.m_phase,
                              race.m_currentGate == race.m_course.gateCount);
    race.Steer(0);
    race.ApplyPhysics();
    race.CheckGate();
    race.UpdateClock();
    race.EmitSpray(0);
    race.PlayRunSounds();
}

void PushOff(CRace& race)
{
    race.m_bodyPitch -= 1;
    race.m_viewOffsetY += 0.4f;
    race.m_viewOffsetZ -= 0.25f;
    if (race.m_bodyPitch > 9) {
        race.m_armSwingL -= 5;
        race.m_armSwingR -= 5;
    } else {
        race.m_armSwingL += 15;
        race.m_armSwingR += 15;
    }
    if (race.m_bodyPitch > 10) {
        race.m_legRollR -= 3;
        race.m_bodyRoll -= 1;
    }
    if (race.m_bodyPitch == 10) {
        race.m_legRollR += 15;
        race.m_bodyRoll += 5;
    }
    if (race.m_bodyPitch > 2 && race.m_bodyPitch < 10) {
        if (race.m_legRollR < 0) {
            race.m_bodyRoll = 0;
            race.m_legRollR = 0;
        }
        race.m_legRollL += 3;
        race.m_bodyRoll += 1;
    }
    if (race.m_bodyPitch == 2) {
        race.m_legRollL -= 10;
        race.m_bodyRoll -= 5;
    }
    if (race.m_bodyPitch == 0) {
        race.m_legRollL = 0;
        race.m_armSwingL = race.m_armSwingR = 0;
        race.m_bodyRoll = 0;
        race.m_phase = 0;
    }
    if (!race.m_waitingForStart)
        race.ApplyPhysics();
}

} // namespace

void CRace::AnimatePhase()
{
    // Each test sees the phase as the blocks before it left it: a Training
    // restart inside a stop sets phase 20, whose first tick then runs here too.
    if (m_phase == 1)
        Stop(*this, 1);
    if (m_phase == 2)
        Stop(*this, 2);
    if (m_phase == 3)
        Stop(*this, 3);
    if (m_phase == 4)
        Stumble(*this, 4);
    if (m_phase == 5)
        Stumble(*this, 5);
    if (m_phase == 10)
        CrouchOrBrake(*this);
    if (m_phase == 20)
        PushOff(*this);
}
