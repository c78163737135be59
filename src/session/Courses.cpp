#include <string>

#include "files/PlayerFiles.h"
#include "modes/CourseFile.h"
#include "session/TovrelDoc.h"

void CTovrelDoc::LoadCourse(int venue)
{
    const Venue* v = VenueByNumber(venue);
    const size_t own = static_cast<size_t>(venue - kVenueCount - 1);
    if (!v && venue > kVenueCount && own < m_playerCourses.size()) {
        // One of the player's courses. Its file was read whole when the list
        // was; one changed since then and broken now leaves the finish only.
        m_race.m_tape.ended = false;
        const std::string& name = m_playerCourses[own].name;
        m_race.m_timeRun.m_venueName = name;
        std::string why;
        ReadPlayerCourse(PlayerCoursePath(name), m_race.m_course, why);
        return;
    }
    if (!v)
        return;
    // The last run was skied on another course: it is not offered again here.
    m_race.m_tape.ended = false;
    m_race.m_timeRun.m_venueName = v->courseName;
    ReadCourseFile(std::string("data/") + v->stem + ".dat", m_race.m_course);
}

// The course file is the player's, like the best times: it goes to the
// per-user folder, never into the game's read-only files.
void CTovrelDoc::WriteCourse()
{
    const std::string path = tovrel::PlayerFile("data/temp.dat");
    if (!tovrel::MakeFoldersFor(path) || !WriteCourseFile(path, m_race.m_course))
        tovrel::ReportPlayerFilesNotKept(path.empty() ? std::string("there is no folder for your files")
                                                      : "cannot save " + path);
}
