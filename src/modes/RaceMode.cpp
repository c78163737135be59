#include "modes/RaceMode.h"

#include "race/Race.h"

void SetRaceMode(CRace& race, int mode)
{
    race.m_mode = mode;
    RunRules& rules = race.m_rules;
    rules = RunRules();
    // Training: the chosen slope and turns, no field to lead, the same
    // course again at once.
    rules.practice = mode == 1;
    // A Time Run is skied against its venue's table.
    rules.againstTable = mode == 4;
    // The venues of the season and of the Time Run show their own boards.
    rules.venueBoards = mode == 3 || mode == 4;
}
