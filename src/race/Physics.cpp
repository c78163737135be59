/*
 * Moves the skier by small steps on a SkierMotion; the CRace methods at the end copy the members
 * in, run one step and copy the result back. Order matters within a tick: steering leaves a push
 * and a boost for the physics, which works out the speeds that the position step then adds.
 * Heading is negative to the left, while posX grows to the left.
 */
#include <cmath>

#include "race/Motion.h"
#include "race/Race.h"

namespace tovrel {

void SteerStep(SkierMotion& m, int input)
{
    m.sidePush = 0;
    m.turnBoost = 0;
    switch (input) {
    case 0:
        // Released: the skis swing back into the fall line.
        if (m.heading > 7) {
            m.heading -= 8;
            m.turnBoost = 0.03f;
        } else if (m.heading < -7) {
            m.heading += 8;
            m.turnBoost = 0.03f;
        } else {
            m.heading = 0;
        }
        break;
    case 1:
        // The limit is tested before the step, so from 0 the heading runs to -80, then -96, and
        // stays there.
        if (m.heading > -90)
            m.heading -= 16;
        // Still pointing right: swinging through is slower and skids on.
        if (m.heading > 0) {
            // From heading 40 the step gives 24, still right, so 6 comes back and the net turn is
            // 10.
            m.sidePush = -4;
            m.turnBoost = 0.03f;
            m.heading += 6;
        }
        break;
    case 2:
        if (m.heading < 90)
            m.heading += 16;
        if (m.heading < 0) {
            m.sidePush = 4;
            m.turnBoost = 0.03f;
            m.heading -= 6;
        }
        break;
    default:
        break;
    }
}

void PhysicsStep(SkierMotion& m, float cap)
{
    // The slope acts ten percent steeper than its angle; pi is taken as 3.14.
    const float theta = static_cast<float>(m.slopeAngle * 3.14 * 1.1 / 180);
    // Skis turned across rub harder: from a standstill on a slope of 40, heading 0 gains about
    // 0.065 a tick, while heading 50 loses about 0.006 before any boost.
    const float mu = static_cast<float>(std::fabs(m.heading / 50) + 0.05);
    const double a = 9.81 * std::sin(static_cast<double>(theta))
                     - 9.81 * mu * std::cos(static_cast<double>(theta))
                     - 0.46 * static_cast<double>(m.speed) * m.speed / 180;
    m.speed = static_cast<float>((m.speed + a / 100 + m.turnBoost) / m.brake);
    if (m.speed > cap)
        m.speed = cap;
    if (m.speed < 0)
        m.speed = 0;
    m.velX = m.heading / -4 + m.sidePush;
    // Pushing outward at a course edge holds the skier there at a crawl.
    if ((m.posX / 80 > kCourseHalfWidth && m.heading < 0) || (m.posX / 80 < -kCourseHalfWidth && m.heading > 0)) {
        m.velX = 0;
        m.speed = 0.1f;
    }
}

void SegmentStep(SkierMotion& m, const ProfileSegment* segments)
{
    if (m.posY > m.segmentEnd && m.segment < kSegmentCount - 1) {
        m.segment += 1;
        // End and angle are running sums, so no record may be skipped: an end of 3 and a next
        // length of 3 give 6.
        m.segmentEnd += segments[m.segment].length;
        m.slopeAngle += segments[m.segment].angleChange;
    }
}

void PositionStep(SkierMotion& m)
{
    m.posY += m.speed;
    m.posX += m.velX;
}

SkierMotion MotionOf(const CRace& race)
{
    SkierMotion m;
    m.heading = race.m_heading;
    m.speed = race.m_speed;
    m.velX = race.m_velX;
    m.posX = race.m_posX;
    m.posY = race.m_posY;
    m.sidePush = race.m_sidePush;
    m.turnBoost = race.m_turnBoost;
    m.brake = race.m_brake;
    m.slopeAngle = race.m_slopeAngle;
    m.segment = race.m_currentSegment;
    m.segmentEnd = race.m_segmentEnd;
    return m;
}

// Has to mirror MotionOf field for field, or a step's change is lost on the way back.
void StoreMotion(CRace& race, const SkierMotion& m)
{
    race.m_heading = m.heading;
    race.m_speed = m.speed;
    race.m_velX = m.velX;
    race.m_posX = m.posX;
    race.m_posY = m.posY;
    race.m_sidePush = m.sidePush;
    race.m_turnBoost = m.turnBoost;
    race.m_brake = m.brake;
    race.m_slopeAngle = m.slopeAngle;
    race.m_currentSegment = m.segment;
    race.m_segmentEnd = m.segmentEnd;
}

void CrouchOrBrakeStep(float& heading, float& brake, float& bodyPitch, int& phase, bool onFinalStraight)
{
    if (onFinalStraight && heading == 0) {
        bodyPitch += 5;
        // From a pitch of 0, six ticks reach 30 and the seventh ends the phase.
        if (bodyPitch > 30) {
            bodyPitch = 30;
            phase = 0;
        }
        return;
    }
    // The brake lasts one tick. A heading of 5 becomes 13, which Steer(0) takes back to 5 instead
    // of snapping it to 0.
    phase = 0;
    brake = 2;
    if (heading > 0)
        heading += 8;
    else if (heading < 0)
        heading -= 8;
}

} // namespace tovrel

void CRace::Steer(int input)
{
    SkierMotion m = tovrel::MotionOf(*this);
    tovrel::SteerStep(m, input);
    tovrel::StoreMotion(*this, m);
}

void CRace::ApplyPhysics()
{
    SkierMotion m = tovrel::MotionOf(*this);
    // The crouch step runs first and has already cleared phase 10 on the tick that completes the
    // tuck or brakes, so the lower cap applies there.
    tovrel::PhysicsStep(m, m_phase == 10 ? tovrel::kTuckSpeedCap : tovrel::kSpeedCap);
    tovrel::StoreMotion(*this, m);
}

void CRace::AdvanceSegment()
{
    SkierMotion m = tovrel::MotionOf(*this);
    tovrel::SegmentStep(m, m_course.segments);
    tovrel::StoreMotion(*this, m);
}

void CRace::AdvancePosition()
{
    SkierMotion m = tovrel::MotionOf(*this);
    tovrel::PositionStep(m);
    tovrel::StoreMotion(*this, m);
}
