#pragma once
#include <string>

#include "modes/CourseEditor.h"
#include "screens/Screen.h"

// "COURSE_EDITOR_OPEN": what the course editor opens on: a new course as
// Training makes one, the last Training course, or a copy of a venue's
// course or of one of the player's own (the list Time Run shows).
class CCourseOpenScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kNewCourse = 5,
        kLastTraining = 6,
        kCourseFirst = 10,  // the course list, 10..29
        kPageUp = 30,
        kPageDown = 31,
        kNote = 32,         // why the course of the player's clicked last cannot be opened
        kBack = 90,
    };
    explicit CCourseOpenScreen(CScreens& screens) : CScreen(screens, "COURSE_EDITOR_OPEN", false) {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kNewCourse; }
    int Back() const override { return kBack; }

private:
    void OpenOn(const Course& course, const std::string& name);
    int m_page = 0;
    std::string m_note;
};

// "COURSE_EDITOR": the course on its map, the gate worked on, the changes,
// the rules' verdict, "Try it" and "Save Course".
class CCourseEditorScreen : public CScreen {
public:
    enum : int {  // its widgets
        kBanner = 1,
        kPreviousGate = 10,
        kGateLabel = 11,   // "Gate 3 of 12", "Finish"
        kNextGate = 12,
        kLeft = 13,        // the gate a step of one unit that way
        kRight = 14,
        kUp = 15,
        kDown = 16,
        kAdd = 20,
        kDelete = 21,
        kFinish = 22,
        kSteepLabel = 30,
        kSteepFirst = 31,  // Gentle, Normal, Steep: 31..33
        kLengthLabel = 40,
        kShorter = 41,
        kLonger = 42,
        kUndo = 50,
        kRedo = 51,
        kTry = 52,
        kNameLabel = 60,
        kName = 61,
        kStatus = 65,      // what the rules say, or what the last save did
        kReplace = 66,     // the question before a course of that name is replaced
        kKeep = 67,
        kLeave = 68,       // the question before unsaved changes are left
        kStay = 69,
        kGateCount = 71,   // the map's panel
        kCourseName = 72,
        kMapUp = 75,
        kMapDown = 76,
        kQuit = 90,
        kSave = 91,
    };
    // A gate step of the arrows and buttons, and of Shift with the arrows.
    static constexpr float kStep = 1.0f;
    static constexpr float kFineStep = 0.1f;
    // The slope's length changes in these steps.
    static constexpr float kLengthStep = 25.0f;

    explicit CCourseEditorScreen(CScreens& screens) : CScreen(screens, "COURSE_EDITOR", false) {}
    void Layout() override;
    void Handle() override;
    int MainAction() const override { return kTry; }
    int Back() const override { return kQuit; }
    void DrawOver() override;
    bool TakeKey(EditKey key, bool fine) override;
    bool PointerDown(float x, float y) override;
    void PointerDrag(float x, float y) override;
    void PointerUp() override;

    // Starts over on `course`; `name` is the name it is saved under unless
    // another is typed (empty for a new course or a venue's).
    void Open(const Course& course, const std::string& name);
    const CCourseEditor& Editor() const { return m_editor; }
    float MapOffset() const { return m_offset; }

private:
    // The texts and buttons that follow the course, after every change.
    void Refresh();
    // The map scrolled so that the selected gate is on it.
    void FollowSelection();
    void Select(int gate);
    void Save(bool replace);
    void TryIt();
    // A change made: what the last save said no longer stands.
    void Changed(bool made);
    // "Close Course": at once when nothing is unsaved, else after asking.
    void Close();

    CCourseEditor m_editor;
    std::string m_name;
    std::string m_note;    // the last save's or refusal's words; empty: the rules' verdict
    bool m_asking = false; // the question before replacing is open
    bool m_leaving = false; // the question before leaving unsaved changes is open
    Course m_kept;          // the course as it was opened or last saved
    float m_offset = 20;
    bool m_dragging = false;
    bool m_dragMoved = false;
    float m_dragX = 0, m_dragY = 0;        // where the drag began, in course units
    float m_gateX = 0, m_gateY = 0;        // the gate there then
};
