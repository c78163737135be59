#pragma once
#include <string>

// The twenty venues, numbered as the Time Run list shows them (1..20); ten of
// them are the World Cup's. This is the one place a venue's name is spelt:
// every screen that names a venue shows Shown(), "Wengen, Switzerland", and
// the start boards print its place and country.
struct Venue {
    const char* stem;     // its files: data/<stem>.dat (course), data/<stem>.rec (best times)
    const char* place;
    const char* country;
    int boardTexture;     // the start boards of a race there (8..27)
    // The names a Time Run course and a World Cup season keep for the venue,
    // spelt as the first versions wrote them (some of them wrongly): saved
    // seasons hold them, the session's unsaved tables and the start boards
    // are found by them. They are never shown.
    const char* courseName;  // what LoadCourse keeps with the course
    const char* cupName;     // a World Cup race's venue; what PrepareRace matches
    std::string Shown() const;
};

constexpr int kVenueCount = 20;

const Venue* VenueByNumber(int venue);  // 1..20, null otherwise
// The venue whose kept name (course or cup name) this is; null for any other.
const Venue* VenueByKeptName(const std::string& name);
// A kept venue name as the player sees it: its venue's Shown(), or the name
// as it is when no venue keeps it (a season of a later version).
std::string ShownVenueName(const std::string& kept);
