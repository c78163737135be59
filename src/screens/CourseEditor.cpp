/*
 * Two screens that bring a course to the editor and let the player change it. The first offers a
 * new course, the last Training course and a paged list of venues and player's courses, reads the
 * chosen one and opens it in the second. There the buttons, keys and dragging all act on m_editor,
 * which holds the course, the selected gate and the undo steps; after each action Refresh rewrites
 * labels, usable buttons and the status line from it. m_kept holds the course as last opened or
 * saved, and closing compares against it.
 */
#include "screens/CourseEditor.h"

#include <algorithm>

#include "files/Language.h"
#include "files/PlayerFiles.h"
#include "files/Translate.h"
#include "modes/CourseFile.h"
#include "modes/PlayerCourses.h"
#include "race/Venues.h"
#include "render/CoursePreview.h"
#include "screens/Screens.h"
#include "session/TovrelDoc.h"
#include "ui/WidgetLayout.h"

namespace {

// A new course has Training's usual number of gates.
constexpr int kNewCourseGates = 20;
// A click this close to a gate (in course units) takes it.
constexpr float kGateReach = 1.5f;

// Serves both the three slope buttons and the label of the slope at the selected gate. Any number
// other than 1 and 3 reads as Normal.
const char* SteepnessName(int steepness)
{
    switch (steepness) {
    case 1: return _("Gentle");
    case 3: return _("Steep");
    default: return C_("slope", "Normal");
    }
}

std::string LastTrainingFile() { return tovrel::PlayerFile("data/temp.dat"); }

} // namespace

void CCourseOpenScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    ConfigureBanner(m_boxes[kBanner]);
    Configure(m_boxes[kNewCourse], -25, 14, 23, 2.5f, 0.7f, 0, 0.7f, _("New Course"), Look::Button);
    Configure(m_boxes[kLastTraining], 2, 14, 23, 2.5f, 0.7f, 0, 0.7f, _("Last Training Course"), Look::Button);
    Course last;
    // The course read here is thrown away; just whether the file is complete matters, and the
    // button is made unusable if it is not. Handle reads the file afresh when the button is
    // clicked.
    if (!ReadCourseFile(LastTrainingFile(), last).complete)
        ConfigureUsable(m_boxes[kLastTraining], false);

    // A course copied into courses/ shows from the next visit on.
    m_doc.m_playerCourses = ListPlayerCourses();
    // The page stays as it was between layouts, and there may be fewer pages by now, so it is
    // brought back into range before the list is laid out.
    m_page = std::clamp(m_page, 0, CourseListPages() - 1);
    LayoutCourseList(kCourseFirst, m_page, Look::Button);
    if (CourseListPages() > 1)
        ConfigurePageButtons(m_boxes[kPageUp], m_boxes[kPageDown], -29.5f, 10, -9.5f);

    Configure(m_boxes[kBack], -29.5f, -16, 12, 4, 0.7f, 0, 0.7f, _("Back"), Look::Button);
    // Only the player's courses can be refused: their pages leave the row
    // under the list free for the reason.
    if (!m_note.empty()) {
        Configure(m_boxes[kNote], -25, -10.5f, 50, 2, 0.8f, 0.2f, 0.2f, m_note, Look::Label);
        // Cleared once it is in the box, so a refusal is shown by one layout and gone at the next.
        m_note.clear();
    }
}

void CCourseOpenScreen::Handle()
{
    if (IsClicked(kBack))
        Go("MAIN");
    if (IsClicked(kNewCourse))
        OpenOn(NewTrainingCourse(kNewCourseGates), std::string());
    if (IsClicked(kLastTraining)) {
        Course last;
        ReadCourseFile(LastTrainingFile(), last);
        OpenOn(last, std::string());
    }
    for (int k = kCourseFirst; k < kCourseFirst + kCourseListSlots; ++k) {
        if (!IsClicked(k))
            continue;
        // The screen may stay open after this click, so the press is taken back here; left
        // standing, it would be handled again.
        m_boxes[k].m_pressed = false;
        const int entry = CourseListEntry(kCourseFirst, m_page, k);
        if (const Venue* venue = VenueByNumber(entry)) {
            // A copy: the venue's own file is never written.
            Course course;
            ReadCourseFile(std::string("data/") + venue->stem + ".dat", course);
            OpenOn(course, std::string());
        } else if (entry > kVenueCount) {
            // Entries past the venues are the player's own courses in list order: entry
            // kVenueCount + 1 is index 0, kVenueCount + 2 is index 1.
            const PlayerCourse& own = m_doc.m_playerCourses[static_cast<size_t>(entry - kVenueCount - 1)];
            Course course;
            std::string why;
            // A course the list already found unusable is not read again and gives the list's
            // reason; one that fails in this read gives the reason from the read. The note must be
            // set before LayOutAgain, as Layout is what shows it.
            if (own.usable && ReadPlayerCourse(PlayerCoursePath(own.name), course, why)) {
                OpenOn(course, own.name);
            } else {
                m_note = own.usable ? why : own.why;
                LayOutAgain();
            }
        }
    }
    for (int k : {kPageUp, kPageDown}) {
        if (!IsClicked(k))
            continue;
        m_boxes[k].m_pressed = false;
        const int page = m_page + (k == kPageUp ? -1 : 1);
        // A page before the first or past the last is ignored rather than wrapped round.
        if (page >= 0 && page < CourseListPages()) {
            m_page = page;
            LayOutAgain();
        }
    }
}

// The course is handed over before the switch, so the editor's Layout finds it in place. An empty
// name marks a course that is not one of the player's own files.
void CCourseOpenScreen::OpenOn(const Course& course, const std::string& name)
{
    m_screens.Get<CCourseEditorScreen>().Open(course, name);
    Go("COURSE_EDITOR");
}

void CCourseEditorScreen::Open(const Course& course, const std::string& name)
{
    m_editor.Open(course);
    // Taken from the editor rather than from the argument, so anything the editor might adjust
    // while opening does not count as an unsaved change.
    m_kept = m_editor.Shown();
    m_name = name;
    m_note.clear();
    m_asking = false;
    m_leaving = false;
    m_dragging = false;
    m_offset = 20;
}

// Places the boxes without touching the course, the selection or the history, so it can run again
// in the middle of the work; Open is what starts afresh. Labels given an empty text here get
// theirs from Refresh at the end.
void CCourseEditorScreen::Layout()
{
    ResetBoxes();
    if (!m_doc.m_musicOn)
        m_doc.StartMusic();

    ConfigureBanner(m_boxes[kBanner]);
    const auto button = [this](int k, float x, float y, float width, const char* text) {
        Configure(m_boxes[k], x, y, width, 2.5f, 0.7f, 0, 0.7f, text, Look::Button);
    };
    button(kPreviousGate, -29.5f, 14, 7, _("< Gate"));
    Configure(m_boxes[kGateLabel], -22, 14, 17, 2.5f, 0, 0.8f, 0.4f, std::string(), Look::Label);
    button(kNextGate, -4.5f, 14, 7, _("Gate >"));
    button(kLeft, -29.5f, 11, 7, _("Left"));
    button(kRight, -22, 11, 7, _("Right"));
    button(kUp, -14.5f, 11, 7, _("Up"));
    button(kDown, -7, 11, 7, _("Down"));
    button(kAdd, -29.5f, 8, 10, _("Add Gate"));
    button(kDelete, -19, 8, 10, _("Delete Gate"));
    button(kFinish, -8.5f, 8, 10, _("Set Finish"));
    Configure(m_boxes[kSteepLabel], -29.5f, 5, 10, 2.5f, 0, 0.8f, 0.4f, std::string(), Look::Label);
    for (int s = 1; s <= 3; ++s)
        button(kSteepFirst + s - 1, -19 + 7.5f * static_cast<float>(s - 1), 5, 7, SteepnessName(s));
    Configure(m_boxes[kLengthLabel], -29.5f, 2, 10, 2.5f, 0, 0.8f, 0.4f, std::string(), Look::Label);
    button(kShorter, -19, 2, 10, _("Shorter"));
    button(kLonger, -8.5f, 2, 10, _("Longer"));
    button(kUndo, -29.5f, -1, 10, _("Undo"));
    button(kRedo, -19, -1, 10, _("Redo"));
    button(kTry, -8.5f, -1, 10, _("Try it"));
    Configure(m_boxes[kNameLabel], -29.5f, -4.5f, 7, 2.5f, 0, 0.8f, 0.4f, _("Name:"), Look::Label);
    Configure(m_boxes[kName], -22, -4.5f, 24.5f, 2.5f, 0, 0.8f, 0.6f, m_name, Look::TextEntry);
    Configure(m_boxes[kQuit], -17, -16, 15, 4, 0.7f, 0, 0.7f, _("Close Course"), Look::Button);
    Configure(m_boxes[kSave], 2, -16, 15, 4, 0.7f, 0, 0.7f, _("Save Course"), Look::Button);
    FollowSelection();
    Refresh();
}

// Rebuilds everything that depends on the course or on a pending question. It changes no course
// data, so it may be called after any action, including one that was refused.
void CCourseEditorScreen::Refresh()
{
    const Course& course = m_editor.Shown();
    const int n = course.gateCount;
    const int selected = m_editor.Selected();
    m_boxes[kGateLabel].m_text = selected == n ? tovrel::FormatText(_("Finish (gate %d of %d)"), {std::to_string(selected), std::to_string(n)})
                                               : tovrel::FormatText(_("Gate %d of %d"), {std::to_string(selected), std::to_string(n)});
    const std::string shownName = m_name.empty() ? std::string(_("New course")) : m_name;
    ConfigurePreviewPanel(m_boxes, n, &shownName);
    // Distance down the course is minus y, and the hundredth puts the point just below the gate: a
    // gate at y = -30 asks for the slope at 30.01.
    const float here = -course.gates[selected].y + 0.01f;
    m_boxes[kSteepLabel].m_text = tovrel::FormatText(_("Slope: %s"), {SteepnessName(m_editor.SteepnessAt(here))});
    // Adding a half before the cut rounds to the nearest metre: 412.6 shows as 413.
    m_boxes[kLengthLabel].m_text = tovrel::FormatText(_("%d m long"), {std::to_string(static_cast<int>(SlopeLength(course) + 0.5f))});

    // What cannot be done now is shown pale and cannot be pressed.
    const auto usable = [this](int k, bool can) {
        CMessageBox& box = m_boxes[k];
        // Set up again from its own place and text first, which undoes the pale look of an earlier
        // call; without this a button once made unusable would stay so.
        Configure(box, box.m_x, box.m_y, box.m_width, box.m_height, 0.7f, 0, 0.7f, box.m_text, Look::Button);
        if (!can) {
            ConfigureUsable(box, false);
            // A shadow under pale text reads as a second, blurred word.
            box.m_shadow = false;
        }
    };
    usable(kUndo, m_editor.CanUndo());
    usable(kRedo, m_editor.CanRedo());
    usable(kTry, m_editor.Keeps());
    usable(kSave, m_editor.Keeps());
    // Gate 1 stays where it is: moving and deleting start from gate 2.
    usable(kLeft, selected >= 2);
    usable(kRight, selected >= 2);
    usable(kUp, selected >= 2);
    usable(kDown, selected >= 2);
    // With two gates left, neither can be deleted.
    usable(kDelete, selected >= 2 && n > 2);
    // The last gate is the finish already, so with 20 gates this can be pressed for gates 2 to 19.
    usable(kFinish, selected >= 2 && selected < n);

    // All four answers are cleared first, so the buttons of a question already answered do not
    // linger; the branch below sets up again just the pair it needs.
    for (int k : {kReplace, kKeep, kLeave, kStay})
        m_boxes[k].Reset(m_doc.m_fontBase, m_doc.m_fontDC);
    std::string status;
    float red = 0, green = 0.6f, blue = 0.4f;
    const bool question = m_asking || m_leaving;
    // One line serves for everything, so the order decides what wins: the question about leaving,
    // then the one about replacing, then a note, and last whether the course keeps the rules.
    if (m_leaving) {
        status = _("Your changes are not saved. Leave anyway?");
        Configure(m_boxes[kLeave], 12.5f, -12, 8, 2.5f, 0.7f, 0, 0.7f, _("Leave"), Look::Button);
        Configure(m_boxes[kStay], 21, -12, 7, 2.5f, 0.7f, 0, 0.7f, _("Stay"), Look::Button);
        red = 0.2f, green = 0.3f, blue = 0.8f;
    } else if (m_asking) {
        status = tovrel::FormatText(_("%s is taken. Replace it?"), {m_name});
        Configure(m_boxes[kReplace], 12.5f, -12, 8, 2.5f, 0.7f, 0, 0.7f, _("Replace"), Look::Button);
        Configure(m_boxes[kKeep], 21, -12, 7, 2.5f, 0.7f, 0, 0.7f, _("Keep"), Look::Button);
        red = 0.2f, green = 0.3f, blue = 0.8f;
    } else if (!m_note.empty()) {
        status = m_note;
        red = 0.2f, green = 0.3f, blue = 0.8f;
    } else if (m_editor.Keeps()) {
        status = _("The course keeps every rule: try it or save it.");
    } else {
        // The gate worked on first, when it breaks a rule; else the first
        // thing that breaks one.
        status = m_editor.GateBreak(selected);
        // Some breaks belong to another gate or to none, so the selected gate may have nothing to
        // report. Breaks must hold at least one entry whenever Keeps is false, since its front is
        // taken unchecked.
        if (status.empty())
            status = m_editor.Breaks().front().reason;
        red = 0.85f, green = 0.45f, blue = 0;
    }
    // The answers start at x = 12.5, so with a question the text ends at -29.5 + 41 = 11.5, just
    // short of them; otherwise it runs on to 28.
    Configure(m_boxes[kStatus], -29.5f, -12, question ? 41 : 57.5f, 2.5f, red, green, blue, status, Look::Label);
}

void CCourseEditorScreen::Handle()
{
    // Read before any click is handled, so Save and the texts that Refresh builds use the name as
    // it is typed now.
    m_name = TypedText(m_boxes[kName]);
    const int selected = m_editor.Selected();
    // Tells of a click once: the press is taken back as it is reported, because most buttons leave
    // this screen open.
    const auto clicked = [this](int k) {
        if (!IsClicked(k))
            return false;
        m_boxes[k].m_pressed = false;
        return true;
    };
    // "Leave" goes through Close as well: the question has set m_leaving by then, so Close does
    // not ask again. The return keeps later clicks from acting on a course being closed.
    if (clicked(kQuit) || clicked(kLeave)) {
        Close();
        return;
    }
    if (clicked(kStay)) {
        m_leaving = false;
        Refresh();
    }
    if (clicked(kPreviousGate))
        Select(selected - 1);
    if (clicked(kNextGate))
        Select(selected + 1);
    if (clicked(kLeft))
        Changed(m_editor.MoveGate(-kStep, 0));
    if (clicked(kRight))
        Changed(m_editor.MoveGate(kStep, 0));
    if (clicked(kUp))
        Changed(m_editor.MoveGate(0, kStep));
    if (clicked(kDown))
        Changed(m_editor.MoveGate(0, -kStep));
    if (clicked(kAdd))
        Changed(m_editor.AddGate());
    if (clicked(kDelete))
        Changed(m_editor.DeleteGate());
    if (clicked(kFinish))
        Changed(m_editor.SetFinish());
    for (int s = 1; s <= 3; ++s) {
        if (clicked(kSteepFirst + s - 1))
            Changed(m_editor.SetSteepness(s));
    }
    if (clicked(kShorter))
        Changed(m_editor.ChangeSlopeLength(-kLengthStep));
    if (clicked(kLonger))
        Changed(m_editor.ChangeSlopeLength(kLengthStep));
    if (clicked(kUndo))
        Changed(m_editor.Undo());
    if (clicked(kRedo))
        Changed(m_editor.Redo());
    if (clicked(kMapUp) && m_offset > 10) {
        m_offset -= 10;
        Refresh();
    }
    // The map may scroll to 10 units past the finish and no further: with the finish at 300, the
    // last offset allowed is 310.
    if (clicked(kMapDown) && m_offset + 10 <= FinishDistance(m_editor.Shown()) + 10) {
        m_offset += 10;
        Refresh();
    }
    if (clicked(kSave))
        Save(false);
    if (clicked(kReplace))
        Save(true);
    if (clicked(kKeep)) {
        m_asking = false;
        Refresh();
    }
    if (clicked(kTry))
        TryIt();
}

namespace {

// Compares the gates' places and each segment's angle change and length, all exactly, so a course
// brought back to the same numbers counts as unchanged. Record 0 and the last gate are both
// included, and the second bound keeps the loop inside the array. The name is not part of it.
bool SameCourse(const Course& a, const Course& b)
{
    if (a.gateCount != b.gateCount)
        return false;
    for (int i = 0; i <= a.gateCount && i < kGateRecords; ++i) {
        if (a.gates[i].x != b.gates[i].x || a.gates[i].y != b.gates[i].y)
            return false;
    }
    for (int i = 0; i < kSegmentCount; ++i) {
        if (a.segments[i].angleChange != b.segments[i].angleChange || a.segments[i].length != b.segments[i].length)
            return false;
    }
    return true;
}

} // namespace

void CCourseEditorScreen::Close()
{
    // Asked once; "Leave" (or Close again, Escape twice) goes.
    if (!m_leaving && !SameCourse(m_editor.Shown(), m_kept)) {
        m_leaving = true;
        // Both questions use the same spot on the screen, so asking this one drops the other.
        m_asking = false;
        Refresh();
        return;
    }
    m_leaving = false;
    Go("COURSE_EDITOR_OPEN");
}

// The buttons and keys pass one less or one more than the selected gate without checking, so
// keeping the number in range is left to m_editor.Select. What it settles on is then used as an
// index into the gates.
void CCourseEditorScreen::Select(int gate)
{
    m_editor.Select(gate);
    FollowSelection();
    Refresh();
}

// Every edit but a drag ends here, with `made` telling whether the course changed. A real change
// makes an old note or question out of date, so they go; a refused one leaves them standing.
void CCourseEditorScreen::Changed(bool made)
{
    if (made) {
        m_note.clear();
        m_asking = false;
        m_leaving = false;
        FollowSelection();
    }
    Refresh();
}

void CCourseEditorScreen::FollowSelection()
{
    const Gate& gate = m_editor.Shown().gates[m_editor.Selected()];
    const float mapY = CourseToMapY(gate.y, m_offset);
    // The map stays still while the gate is at least 1.5 inside its upper and lower edges.
    // Otherwise the offset becomes the gate's distance, but no less than 10: a gate at y = -85
    // gives 85, one at y = -4 gives 10.
    if (mapY < kCourseMapBottom + 1.5f || mapY > kCourseMapTop - 1.5f)
        m_offset = std::max(10.0f, -gate.y);
}

// The first try passes false, and a taken name then raises the question instead of writing over
// the file; "Replace" comes back with true.
void CCourseEditorScreen::Save(bool replace)
{
    std::string why;
    const CourseSave saved = SavePlayerCourse(m_editor.Shown(), m_name, replace, why);
    // Set from each result, so a replacement that succeeds also ends the question.
    m_asking = saved == CourseSave::Taken;
    // From here on closing asks only about changes made after this save.
    if (saved == CourseSave::Saved)
        m_kept = m_editor.Shown();
    if (saved == CourseSave::Saved)
        m_note = tovrel::FormatText(_("Saved as %s among your courses: race it in Time Run."), {m_name});
    else if (!m_asking)
        m_note = why;
    Refresh();
}

void CCourseEditorScreen::TryIt()
{
    // Checked here too, so that a course breaking a rule is not started whatever the button's
    // state.
    if (!m_editor.Keeps()) {
        Refresh();
        return;
    }
    // A Training run on the course as it is; Escape at the start comes back
    // here, to the same course, gate and history.
    m_doc.StartTraining(m_editor.Shown().gateCount, 1, 2, &m_editor.Shown());
}

void CCourseEditorScreen::DrawOver()
{
    CourseMapMarks marks;
    marks.selected = m_editor.Selected();
    // One entry more than there are gates, so a gate's number is its index: 20 gates need 0 to 20,
    // and entry 0 stays unused.
    marks.broken.assign(static_cast<size_t>(m_editor.Shown().gateCount) + 1, false);
    for (const CourseBreak& fault : m_editor.Breaks()) {
        // A break that belongs to no gate marks nothing on the map; it can still be read in the
        // status line.
        if (fault.gate >= 1 && static_cast<size_t>(fault.gate) < marks.broken.size())
            marks.broken[static_cast<size_t>(fault.gate)] = true;
    }
    DrawCourseMap(m_editor.Shown(), m_offset, &marks);
}

// The keys take the same path as the buttons but do not look at whether those are pale, so it is
// the editor's answer that decides whether a move or deletion is made. `fine` matters to the four
// arrows alone.
bool CCourseEditorScreen::TakeKey(EditKey key, bool fine)
{
    const float step = fine ? kFineStep : kStep;
    switch (key) {
    case EditKey::Left: Changed(m_editor.MoveGate(-step, 0)); break;
    case EditKey::Right: Changed(m_editor.MoveGate(step, 0)); break;
    case EditKey::Up: Changed(m_editor.MoveGate(0, step)); break;
    case EditKey::Down: Changed(m_editor.MoveGate(0, -step)); break;
    case EditKey::PageUp: Select(m_editor.Selected() - 1); break;
    case EditKey::PageDown: Select(m_editor.Selected() + 1); break;
    case EditKey::Insert: Changed(m_editor.AddGate()); break;
    case EditKey::Delete: Changed(m_editor.DeleteGate()); break;
    case EditKey::Undo: Changed(m_editor.Undo()); break;
    case EditKey::Redo: Changed(m_editor.Redo()); break;
    }
    return true;
}

// Returns whether the press was taken: false outside the map or with no gate in reach, true once a
// drag has begun.
bool CCourseEditorScreen::PointerDown(float x, float y)
{
    if (x < kCourseMapLeft || x > kCourseMapRight || y < kCourseMapBottom || y > kCourseMapTop)
        return false;
    const float courseX = MapToCourseX(x);
    const float courseY = MapToCourseY(y, m_offset);
    const int gate = m_editor.GateAt(courseX, courseY, kGateReach);
    if (gate == 0)
        return false;
    // Selected directly rather than through Select, which could scroll the map under the pointer
    // just as the drag begins.
    m_editor.Select(gate);
    m_dragging = true;
    m_dragMoved = false;
    // Both the pointer's and the gate's starting places are kept, so the gate moves by the
    // pointer's travel and does not jump to it when it is caught off centre.
    m_dragX = courseX;
    m_dragY = courseY;
    m_gateX = m_editor.Shown().gates[gate].x;
    m_gateY = m_editor.Shown().gates[gate].y;
    Refresh();
    return true;
}

void CCourseEditorScreen::PointerDrag(float x, float y)
{
    if (!m_dragging)
        return;
    // Worked out from the start of the drag each time, so a refused place does not upset later
    // ones. A gate at x = 3 caught at 3.4 and dragged to 5.4 goes to 5.
    const float courseX = m_gateX + MapToCourseX(x) - m_dragX;
    const float courseY = m_gateY + MapToCourseY(y, m_offset) - m_dragY;
    // The flag tells PlaceGate whether this drag has moved the gate already: false until the first
    // place is accepted, true from then on.
    if (m_editor.PlaceGate(courseX, courseY, m_dragMoved)) {
        m_dragMoved = true;
        m_note.clear();
        m_asking = false;
    }
    Refresh();
}

// Nothing is left to apply, as each accepted step of the drag has already changed the course.
void CCourseEditorScreen::PointerUp()
{
    m_dragging = false;
}
