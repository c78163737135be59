#pragma once
#include <memory>
#include <string>
#include <vector>

#include "race/CourseRules.h"
#include "race/Race.h"

// The course editor's course and its history, without a screen: what the
// course setter has set so far, the gate he works on, every change since the
// editor was opened to undo and redo, and what the course rules say of it.
//
// Every change is judged at once; a change that breaks a rule is made all the
// same (the setter may be halfway through moving things about) and shown, and
// a course that breaks any rule cannot be saved or skied. Only what no course
// can hold is refused outright: the first gate moved (every course has it at
// the same place), a gate past the last record, a slope past the arrays.
class CCourseEditor {
public:
    CCourseEditor();

    // Starts over on `course` with no history: its profile cut where it runs
    // past what a course may have (a generated slope runs on for thousands of
    // metres), and its numbers as its file would hold them.
    void Open(const Course& course);
    const Course& Shown() const { return m_course; }

    // The gate record worked on, 1..gateCount (gateCount: the finish).
    int Selected() const { return m_selected; }
    void Select(int gate);
    // The gate whose poles are nearest to course point (x, y), within
    // `reach` course units; 0 when none is.
    int GateAt(float x, float y, float reach) const;

    // The changes. False when refused: nothing changed and no history step.
    // Moves the selected gate by (dx, dy) course units (y up the slope).
    bool MoveGate(float dx, float dy);
    // Puts it at (x, y); a drag is one change, however many steps it takes:
    // `sameDrag` joins this step to the drag's first.
    bool PlaceGate(float x, float y, bool sameDrag);
    // A gate after the selected one (halfway to the next, swung to the other
    // side); after the finish it becomes the new finish.
    bool AddGate();
    bool DeleteGate();
    // The selected gate becomes the finish: the gates below it go.
    bool SetFinish();
    // The stretch from the selected gate down to the next one (for the
    // finish, to the slope's end) gets the steepness of a Training slope:
    // 1 Gentle, 2 Normal, 3 Steep.
    bool SetSteepness(int steepness);
    // The slope made longer or shorter by `metres` at its bottom.
    bool ChangeSlopeLength(float metres);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    bool Undo();
    bool Redo();
    // Changes made since opening that are not undone.
    size_t ChangesDone() const { return m_undo.size(); }

    // What the rules say of the course as shown (empty: it keeps them all).
    const std::vector<CourseBreak>& Breaks() const { return m_breaks; }
    bool Keeps() const { return m_breaks.empty(); }
    // The first reason given for this gate record; empty when it keeps the rules.
    std::string GateBreak(int gate) const;
    // The steepness class (1..3) of the slope at course distance `distance`.
    int SteepnessAt(float distance) const;

    // The class's angle, and the class of an angle (the map's warning
    // triangle marks what is steeper than Normal).
    static float SteepnessAngle(int steepness);
    static int SteepnessOf(float angle);

private:
    // One state of the course: the gates and the selection, and the profile
    // shared with the states around it while it does not change.
    struct State {
        int32_t gateCount = 0;
        int selected = 1;
        std::vector<Gate> gates;  // records 0..gateCount
        std::shared_ptr<const std::vector<ProfileSegment>> profile;  // records 0..499
    };
    State Capture() const;
    void Restore(const State& state);
    // A change about to be made: the state before it goes into the history.
    void Record();
    // After a change: the numbers as the file holds them, and the rules.
    void Settle();
    // The profile from absolute angles and lengths (records 1..n).
    void SetProfile(const std::vector<float>& angles, const std::vector<float>& lengths);
    void ReadProfile(std::vector<float>& angles, std::vector<float>& lengths) const;

    Course m_course;
    int m_selected = 1;
    std::vector<State> m_undo;  // the state before each change made, newest last
    std::vector<State> m_redo;  // the states undo left, newest last
    bool m_dragging = false;
    std::vector<CourseBreak> m_breaks;
};
