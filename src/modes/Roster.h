#pragma once
#include <string>

#include "race/Racer.h"

// The last slot of the race field a racer may take; slot 0 stays empty.
constexpr int kLastFieldSlot = 199;

// Reads a roster file into field[1..]: one racer a line, "surname,first
// name,rating", lines rated exactly "00" dropped, reading ended by the line
// whose surname is "END" or by the end of the file, and never past
// field[lastSlot]. Returns the number of racers stored (0 when the file
// cannot be opened).
int ReadRosterFile(const std::string& path, CRacer* field, int lastSlot);

// A typed "first name surname" split at its first blank.
void SplitPlayerName(const std::string& text, std::string& firstName, std::string& surname);
