#pragma once
#include "files/Settings.h"  // RaceCamera, the player's choice

// Where a camera stands and where it looks, in the camera frame (the frame
// the skier is drawn in, before the course is shifted under him): the eye,
// the unit direction of sight, the distance of the far plane and the field
// of view from bottom to top at the designed shape, in degrees.
struct CameraPose {
    float eye[3] = {0.0f, -17.0f, 0.0f};
    float forward[3] = {0.0f, 0.6428f, -0.7660f};
    float farPlane = 50.0f;
    float fieldOfView = 45.0f;

    // How far in front of the eye a camera-frame point lies.
    float Depth(float x, float y, float z) const
    {
        return (x - eye[0]) * forward[0] + (y - eye[1]) * forward[1] + (z - eye[2]) * forward[2];
    }
};

// Steering in the course's terms (1 and 2 as the race, its tapes and its
// files count them) for a turn control that names a side of the screen
// (1 left, 2 right). The Classic camera faces up the slope, so its left is
// the course's 1; the Behind camera faces down it and sees the course the
// other way round. The same swap takes a course turn back to the screen.
inline int CourseSteer(int screenSteer, RaceCamera camera)
{
    if (camera != RaceCamera::Behind || (screenSteer != 1 && screenSteer != 2))
        return screenSteer;
    return 3 - screenSteer;
}


// The classic camera: 17 units downhill of the skier's place, turned 40
// degrees down towards him.
CameraPose ClassicPose();
// The Behind camera above and behind a skier standing at the camera-frame
// point (x, y, z), looking `yawDegrees` off the fall line.
CameraPose BehindPose(float skierX, float skierY, float skierZ, float yawDegrees);
// The Behind camera's swing for the next frame: it glides a share of the
// way towards following the skis (`heading`), and is set straight there
// while the skier waits at the start.
float FollowYaw(float yaw, float heading, bool waiting);
// Multiplies the model-view matrix by the camera's view.
void LookThrough(const CameraPose& pose, bool classic);
// The same view turned but not moved: for what stays at the horizon
// however far the skier goes.
void LookAround(const CameraPose& pose);
