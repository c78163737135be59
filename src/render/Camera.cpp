// Where each camera stands for a frame, and the view it gives.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "race/Race.h"
#include "render/RaceCamera.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The Behind camera, chosen by skiing venue courses with it: far enough back
// and high enough that the next gate and the four after it (four to six
// units apart, up to a dozen to the side) stand whole in the view above him
// even just as he passes a gate on its far side, still close enough that
// the skier is a fifth of the view's height. It looks at the snow a little
// way ahead of him.
constexpr float kBehindBack = 13.0f;
constexpr float kBehindHeight = 6.0f;
constexpr float kBehindAhead = 9.0f;
// The sky and ridges are drawn just inside it; the fog ends before it.
constexpr float kBehindFar = 140.0f;
// A little wider than the classic view: the gates spread further to the
// sides than up and down the view.
constexpr float kBehindField = 52.0f;

// The camera swings only part of the way with the skis, and at most this far
// off the fall line: the course runs down the fall line, and a camera that
// turned fully with every turn would swing the gates out of sight.
constexpr float kYawShare = 0.12f;
constexpr float kYawMost = 8.0f;
// The share of the remaining swing taken each frame, and the most it may
// turn in one: a turn's sixteen degrees a tick become a glide over a second
// or so, never a snap, even when the skis swing from one side to the other.
constexpr float kYawFollow = 0.1f;
constexpr float kYawStep = 1.5f;

} // namespace

CameraPose ClassicPose()
{
    CameraPose pose;
    pose.eye[0] = 0.0f;
    pose.eye[1] = -17.0f;
    pose.eye[2] = 0.0f;
    pose.forward[0] = 0.0f;
    pose.forward[1] = static_cast<float>(std::sin(40.0 * kPi / 180.0));
    pose.forward[2] = static_cast<float>(-std::cos(40.0 * kPi / 180.0));
    pose.farPlane = 50.0f;
    return pose;
}

float FollowYaw(float yaw, float heading, bool waiting)
{
    const float target = std::clamp(kYawShare * heading, -kYawMost, kYawMost);
    if (waiting)
        return target;
    return yaw + std::clamp((target - yaw) * kYawFollow, -kYawStep, kYawStep);
}

CameraPose BehindPose(float skierX, float skierY, float skierZ, float yawDegrees)
{
    // The skier faces -y; his heading turns him counter-clockwise seen from
    // above (a positive heading moves him towards +x).
    const double yaw = yawDegrees * kPi / 180.0;
    const float fx = static_cast<float>(std::sin(yaw));
    const float fy = static_cast<float>(-std::cos(yaw));
    CameraPose pose;
    pose.eye[0] = skierX - fx * kBehindBack;
    pose.eye[1] = skierY - fy * kBehindBack;
    pose.eye[2] = skierZ + kBehindHeight;
    const float dx = fx * (kBehindBack + kBehindAhead);
    const float dy = fy * (kBehindBack + kBehindAhead);
    const float dz = -kBehindHeight;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    pose.forward[0] = dx / length;
    pose.forward[1] = dy / length;
    pose.forward[2] = dz / length;
    pose.farPlane = kBehindFar;
    pose.fieldOfView = kBehindField;
    return pose;
}

void LookThrough(const CameraPose& pose, bool classic)
{
    if (classic) {
        // Exactly the turn and shift the classic view was always made of.
        glRotatef(-40.0f, 1.0f, 0.0f, 0.0f);
        glTranslatef(0.0f, 17.0f, 0.0f);
        return;
    }
    gluLookAt(pose.eye[0], pose.eye[1], pose.eye[2], pose.eye[0] + pose.forward[0],
              pose.eye[1] + pose.forward[1], pose.eye[2] + pose.forward[2], 0.0, 0.0, 1.0);
}

void LookAround(const CameraPose& pose)
{
    gluLookAt(0.0, 0.0, 0.0, pose.forward[0], pose.forward[1], pose.forward[2], 0.0, 0.0, 1.0);
}
