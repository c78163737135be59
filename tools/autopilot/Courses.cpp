/*
 * Puts a race into a state the autopilot can ski, on a generated course or a loaded venue.
 */
#include "Courses.h"
#include "modes/RaceMode.h"

void GenerateCourse(CRace& race, int mode, int slope, int turns, int gates)
{
    SetRaceMode(race, mode);
    race.m_runNumber = 1;
    race.m_trainingSlope = slope;
    race.m_trainingTurns = turns;
    race.GenerateProfile();
    race.SetGateCount(gates);
    race.GenerateGates();
    race.GenerateTrees();
}

VenueRun SkiVenue(CTovrelDoc& doc, int venue, int maxTicks)
{
    CRace& race = doc.m_race;
    race.m_timeRun.Reset();
    doc.LoadCourse(venue);
    SetRaceMode(race, 4);
    race.m_runNumber = 1;
    race.m_racerCount = 11;
    race.m_bestTime = kNoTime;
    race.m_bestSplit = kNoTime;
    race.GenerateTrees();
    CRacer racer;
    racer.m_isPlayer = true;
    race.BeginRun(racer);
    // SkiRun() loops only while the race is active; without this it would return at once with zero
    // ticks and no time.
    race.m_raceActive = true;
    VenueRun run;
    run.result = SkiRun(race, maxTicks);
    run.split = race.m_splitTime;
    race.m_raceActive = false;
    return run;
}
