#pragma once
#include <string>
#include <vector>

// The player's own courses: courses/<name>.dat in his folder, set in the
// course editor or copied there by hand from a friend. Each is raced in Time
// Run as a venue is, with its own best-time table (courses/<name>.rec) and
// the runs kept beside it.

// Names are file names too, so only a safe few characters make one: letters,
// digits, blanks inside the name, '-', '_' and '\''; no dot (so no "..", no
// hidden file, no second extension) and no path separator, at most this long;
// nor a dash and a number at its end, which name the runs kept beside a row.
// The widest name of that length still fits a button of the course lists.
constexpr size_t kMaxCourseName = 18;
// Why `name` cannot name a course, one line; empty when it can.
std::string CourseNameFault(const std::string& name);

// Where the course of that name is kept; empty without a player folder.
std::string PlayerCoursePath(const std::string& name);
// Its best-time table beside it.
std::string PlayerCourseTable(const std::string& name);

struct PlayerCourse {
    std::string name;     // the file's name without ".dat"
    bool usable = false;  // the file reads whole and keeps every course rule
    std::string why;      // when not usable: why, in one line
};

// The list shows no more than this many (in name order).
constexpr size_t kMaxPlayerCourses = 100;

// The courses in the player's courses/ folder as they stand now, in name
// order. A file that is no plain file, whose name is no course name or whose
// course breaks a rule is listed as not usable, with the reason; nothing in
// the folder is changed.
std::vector<PlayerCourse> ListPlayerCourses();

struct Course;

// What came of saving a course under a name.
enum class CourseSave {
    Saved,
    Broken,      // it breaks a course rule: a broken course is never saved
    BadName,     // the name cannot name a file (CourseNameFault)
    Taken,       // a course of that name is there and `replace` was not given
    NotWritten,  // the file could not be written; any old one is as it was
};
// Saves `course` as the player's course `name` through the safe writer;
// `why` says in one line what stood in the way.
CourseSave SavePlayerCourse(const Course& course, const std::string& name, bool replace, std::string& why);

// A course as Training makes one: the Gentle slope, Normal turns and `gates`
// gate records (the finish the last), with its trees.
Course NewTrainingCourse(int gates);
