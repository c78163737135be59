#pragma once

class CRace;

// The game's modes as a race is set up for them: 0 none, 1 Training,
// 2 Single Race, 3 World Cup, 4 Time Run. The race itself knows no modes,
// only the rules of its runs that each mode asks for; the modes keep the
// number to tell themselves apart.
void SetRaceMode(CRace& race, int mode);
