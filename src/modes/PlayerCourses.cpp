/*
 * Lists, checks and saves the player's course files, and makes new courses with a race's
 * generator. The list and the save both ask CourseNameFault before they use a path built from a
 * name, since the path functions join the name in unchecked. A bad file becomes a list entry with
 * its reason, while a save stops at the first obstacle and returns which one it was.
 */
#include "modes/PlayerCourses.h"

#include <algorithm>
#include <memory>
#include <dirent.h>
#include <sys/stat.h>

#include "files/PlayerFiles.h"
#include "files/Translate.h"
#include "modes/CourseFile.h"
#include "modes/RaceMode.h"
#include "race/Race.h"

namespace {

constexpr const char* kFolder = "courses";
constexpr const char* kCourseSuffix = ".dat";

bool NameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-'
           || c == '_' || c == '\'';
}

} // namespace

// The first check that fails gives the reason. The empty test has to come first, because front()
// and back() further down need at least one character.
std::string CourseNameFault(const std::string& name)
{
    if (name.empty())
        return _("Type a name for the course.");
    if (name.size() > kMaxCourseName)
        return _("The name is too long for a course.");
    if (name.front() == ' ' || name.back() == ' ')
        return _("A course name neither starts nor ends with a blank.");
    for (char c : name) {
        if (!NameCharacter(c))
            return _("A course name holds only letters, digits, blanks, - _ and '.");
    }
    // The runs kept beside row 3 of course X's table are X-3's: a course
    // named so would share them.
    const size_t dash = name.find_last_of('-');
    // What follows the last dash decides: "Alp-3" and "-5" are refused, "Alp-" and "Alp-3b" pass.
    if (dash != std::string::npos && dash + 1 < name.size()
        && name.find_first_not_of("0123456789", dash + 1) == std::string::npos)
        return _("A course name does not end in a dash and a number.");
    return std::string();
}

std::string PlayerCoursePath(const std::string& name)
{
    return tovrel::PlayerFile(std::string(kFolder) + "/" + name + kCourseSuffix);
}

std::string PlayerCourseTable(const std::string& name)
{
    return tovrel::PlayerFile(std::string(kFolder) + "/" + name + ".rec");
}

std::vector<PlayerCourse> ListPlayerCourses()
{
    std::vector<PlayerCourse> courses;
    const std::string folder = tovrel::PlayerFile(kFolder);
    if (folder.empty())
        return courses;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return courses;
    const std::string suffix = kCourseSuffix;
    std::vector<std::string> names;
    // A folder of thousands of files is read no further than a list shows.
    size_t seen = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string file = entry->d_name;
        // A file called just ".dat" would leave an empty name, so the file name must be longer
        // than the suffix.
        if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        if (++seen > 10 * kMaxPlayerCourses)
            break;
        names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    closedir(dir);
    // readdir promises no order, so the cut to 100 comes after the sort. Names compare by byte
    // value: "Zoo" stands before "alp".
    std::sort(names.begin(), names.end());
    if (names.size() > kMaxPlayerCourses)
        names.resize(kMaxPlayerCourses);

    for (const std::string& name : names) {
        PlayerCourse course;
        course.name = name;
        const std::string nameFault = CourseNameFault(name);
        // lstat looks at the entry itself, so a symbolic link is refused even when it leads to a
        // plain file.
        struct stat info;
        // Only a plain file is read: a pipe or a device would never end.
        if (!nameFault.empty()) {
            course.why = _("The file's name is not a course name.");
        } else if (lstat(PlayerCoursePath(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            course.why = _("The course is not a plain file.");
        } else {
            Course read;
            course.usable = ReadPlayerCourse(PlayerCoursePath(name), read, course.why);
        }
        // A name that is no course name is shown only as far as a course's.
        if (course.name.size() > kMaxCourseName)
            course.name = course.name.substr(0, kMaxCourseName);
        for (char& c : course.name) {
            if (c < 32 || c > 126)
                c = '?';
        }
        courses.push_back(course);
    }
    return courses;
}

CourseSave SavePlayerCourse(const Course& course, const std::string& name, bool replace, std::string& why)
{
    // The course is judged before the name, so with both at fault `why` speaks of the course.
    const std::vector<CourseBreak> breaks = SetCourseBreaks(course);
    if (!breaks.empty()) {
        why = breaks.front().reason;
        return CourseSave::Broken;
    }
    why = CourseNameFault(name);
    if (!why.empty())
        return CourseSave::BadName;
    const std::string path = PlayerCoursePath(name);
    if (path.empty()) {
        why = _("There is no folder for your files: the course cannot be saved.");
        return CourseSave::NotWritten;
    }
    struct stat info;
    // With lstat even a link that leads nowhere counts as taken.
    if (!replace && lstat(path.c_str(), &info) == 0) {
        why = _("A course of that name is there already.");
        return CourseSave::Taken;
    }
    if (!tovrel::MakeFoldersFor(path) || !WriteCourseFile(path, course)) {
        why = _("The course could not be written.");
        return CourseSave::NotWritten;
    }
    why.clear();
    return CourseSave::Saved;
}

Course NewTrainingCourse(int gates)
{
    // The generator is the race's; a race of its own keeps the game's
    // race as it is.
    auto race = std::make_unique<CRace>();
    // Slope, turns and gate count are set before the steps that build from them.
    SetRaceMode(*race, 1);
    race->m_trainingSlope = 1;
    race->m_trainingTurns = 2;
    race->GenerateProfile();
    race->SetGateCount(gates);
    race->GenerateGates();
    race->GenerateTrees();
    // The course is copied out here, as the race that holds it is freed on return.
    return race->m_course;
}
