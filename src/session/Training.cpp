#include <string>

#include "files/Settings.h"
#include "session/TovrelDoc.h"
#include "modes/RaceMode.h"

void CTovrelDoc::StartTraining(int gates, int slope, int turns, const Course* course)
{
    m_race.m_trainingSlope = slope;
    m_race.m_trainingTurns = turns;
    if (!course) {
        UpdatePlayerSetting([gates, slope, turns](GameSettings& kept) {
            kept.trainingGates = gates;
            kept.trainingSlope = slope;
            kept.trainingTurns = turns;
        });
    }

    SetRaceMode(m_race, 1);
    m_race.m_runNumber = 1;
    // The start board belongs to the race or Time Run that filled it; a
    // Training run has no field to show there.
    for (std::string& line : m_race.m_boardLines)
        line.clear();

    if (course) {
        // The course setter's course, with trees of its own around it; the
        // last Training course stays the one Training made.
        m_race.m_course = *course;
        m_race.GenerateTrees();
    } else {
        m_race.GenerateProfile();
        m_race.SetGateCount(gates);
        m_race.GenerateGates();
        m_race.GenerateTrees();
        WriteCourse();
    }

    m_race.BeginRun(SoloPlayer("TRAINING", ""));

    m_race.PrepareRace();

    m_race.m_raceActive = true;
    StopMusic();
}
