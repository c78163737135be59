#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "modes/Ghost.h"
#include "files/Translate.h"
#include "modes/Roster.h"
#include "modes/TimeRun.h"
#include "files/PlayerFiles.h"
#include "files/Settings.h"
#include "session/TovrelDoc.h"
#include "modes/RaceMode.h"

void CTovrelDoc::LoadTimeRun(int venue, const std::string& name)
{
    CTimeRun& table = m_race.m_timeRun;
    table.Reset();
    SplitPlayerName(name, table.m_firstName, table.m_surname);
    // Typed once, kept for the next visit of this screen.
    UpdatePlayerSetting([&name](GameSettings& kept) { kept.timeRunName = name; });

    LoadCourse(venue);
    ReadRecords(venue);
    m_race.m_enteredRow = 0;  // no run of this sitting is in this table yet
    // Run files name a venue: the player's own courses have none.
    if (const Venue* shipped = VenueByNumber(venue))
        m_importedRuns = ImportedRuns(tovrel::PlayerFile("ghosts"), shipped->stem, CourseChecksum(m_race));
    else
        m_importedRuns.clear();

    m_previewOffset = 20;
}

void CTovrelDoc::ReadRecords(int venue)
{
    const Venue* info = VenueByNumber(venue);
    const size_t own = static_cast<size_t>(venue - kVenueCount - 1);
    const bool ownCourse = !info && venue > kVenueCount && own < m_playerCourses.size();
    if (!info && !ownCourse)
        return;
    CTimeRun& table = m_race.m_timeRun;
    // The shipped table is read-only; the player's copy in the per-user
    // folder wins once there is one, and every save goes there. A table
    // that could not be saved this session wins over both. A course of the
    // player's has its table beside it in courses/, and nothing shipped.
    const std::string shipped = info ? std::string("data/") + info->stem + ".rec" : std::string();
    table.m_recordFile = info ? tovrel::PlayerFile(shipped) : PlayerCourseTable(m_playerCourses[own].name);
    const auto unsaved = m_race.m_unsavedTables.find(info ? info->courseName : m_playerCourses[own].name);
    if (unsaved != m_race.m_unsavedTables.end()) {
        table.m_recordSplit = unsaved->second.m_recordSplit;
        for (int row = 1; row <= 10; ++row)
            table.m_entries[row] = unsaved->second.m_entries[row];
        return;
    }
    // A missing or damaged file leaves what could not be read as empty rows.
    if ((table.m_recordFile.empty() || !ReadRecordFile(table.m_recordFile, table)) && info)
        ReadRecordFile(shipped, table);
}

std::string CTovrelDoc::ShareRun(int row)
{
    const CTimeRun& table = m_race.m_timeRun;
    const Venue* venue = VenueByKeptName(table.m_venueName);
    SharedRun shared;
    if (row <= 0 || !venue || !ReadRowRun(table, row, CourseChecksum(m_race), shared.run))
        return std::string();
    shared.player = RunPlayerName(table.m_entries[row].m_name);
    shared.venue = venue->stem;
    const std::string name = std::string("shared/") + venue->stem + "-" + std::to_string(shared.run.finishTime) + ".run";
    const std::string path = tovrel::PlayerFile(name);
    if (!path.empty() && tovrel::MakeFoldersFor(path) && WriteRunFile(path, shared)) {
        std::printf("tovrel: run written to %s\n", path.c_str());
        return tovrel::FormatText(_("Run written: %s"), {name});
    }
    std::fprintf(stderr, "tovrel: cannot write %s: %s\n", path.empty() ? name.c_str() : path.c_str(),
                 std::strerror(errno));
    return _("Run not written");
}

bool CTovrelDoc::GhostRowKept(int row)
{
    GhostRun run;
    return ReadRowRun(m_race.m_timeRun, row, CourseChecksum(m_race), run);
}

void CTovrelDoc::StartTimeRun(int ghostRow, int importedRun)
{
    CRace& race = m_race;
    const CTimeRun& table = race.m_timeRun;

    SetRaceMode(race, 4);
    race.m_runNumber = 1;
    race.m_racerCount = 11;

    // The ten best times form the field the run is placed against.
    for (int k = 1; k <= 10; ++k) {
        CRacer& entry = race.m_field[k];
        entry.m_firstName = table.m_entries[k].m_name;
        entry.m_surname.clear();
        entry.m_time = table.m_entries[k].m_time;
        entry.m_runsDone = 1;
    }
    for (int k = 1; k <= 5; ++k)
        race.m_boardLines[k - 1] = std::to_string(k) + ".  " + table.m_entries[k].m_name;

    race.GenerateTrees();

    race.BeginRun(SoloPlayer(table.m_firstName, table.m_surname));

    race.PrepareRace();

    // The split and finish differences are taken against the record.
    race.m_bestTime = table.m_entries[1].m_time;
    race.m_bestSplit = table.m_recordSplit;

    race.m_raceActive = true;
    // The venue's best run skis beside the player from Enter, and this run is
    // recorded in case it takes row 1.
    // "Show the Time Run ghost" off in Options: none skis beside the player,
    // but the run is still recorded for its row. The session's choice counts,
    // not the settings file: one that could not be saved is still in force.
    if (!m_options.showGhost)
        PrepareTimeRunGhost(race, 0);
    else if (importedRun >= 0 && importedRun < static_cast<int>(m_importedRuns.size()))
        PrepareTimeRunGhost(race, m_importedRuns[static_cast<size_t>(importedRun)].run);
    else
        PrepareTimeRunGhost(race, ghostRow);
    StopMusic();
}
