#include "race/Venues.h"

namespace {

const Venue kVenues[kVenueCount] = {
    {"solden", "Solden", "Austria", 8, "Solden, Austria", "Solden, Austria"},
    {"parkcity", "Park City", "USA", 9, "Park City, USA", "Park City, USA"},
    {"lakelouise", "Lake Louise", "Canada", 10, "Lake Louise, Canada", "Lake Louise, Canada"},
    {"beavercreek", "Beaver Creek", "USA", 11, "Beaver Creek, USA", "Beaver Creek, USA"},
    {"valdisere", "Val d'Isere", "France", 12, "Val d'Isere, France", "Val d'Isere, France"},
    {"sestriere", "Sestriere", "Italy", 13, "Sestriere, Italy", "Sestriere, Italy"},
    {"valgardena", "Val Gardena", "Italy", 14, "Val Gardena, Italy", "Val Gardena, Italy"},
    {"altabadia", "Alta Badia", "Italy", 15, "Alta Badia,Italy", "Alta Badia,Italy"},
    {"bormio", "Bormio", "Italy", 16, "Bormio, Italy", "Bormio, Italy"},
    {"kranjskagora", "Kranjska Gora", "Slovenia", 17, "Kranjska Gora, Slovenia", "Kranjska Gora, Slovenia"},
    {"hinterstoder", "Hinterstoder", "Austria", 18, "Hinterstoder, Austria", "Hinterstoder, Austria"},
    {"chamonix", "Chamonix", "France", 19, "Chamonix, France", "Chamonix, France"},
    {"adelboden", "Adelboden", "Switzerland", 20, "Adelboden, Switzerland", "Adelboden, Switzerland"},
    {"wengen", "Wengen", "Switzerland", 21, "Wengen, Switzerland", "Wengen, Switzerland"},
    // The Time Run course keeps this venue as "Kitzbuhel", the World Cup as
    // "Kitzbuehel": only a World Cup race there gets the venue's own boards.
    {"kitzbuhel", "Kitzbuehel", "Austria", 22, "Kitzbuhel, Austria", "Kitzbuehel, Austria"},
    {"schladming", "Schladming", "Austria", 23, "Schladming, Austria", "Schladming, Austria"},
    {"garmish", "Garmisch-Partenkirchen", "Germany", 24, "Garmish-Partenkirchen, Germany",
     "Garmish-Partenkirchen, Germany"},
    {"yongpjong", "Yongpyong", "Korea", 25, "Yongpjong, Korea", "Yongpjong, Korea"},
    {"shigakogen", "Shigakogen", "Japan", 26, "Shigakogen, Japan", "Shigakogen, Japan"},
    {"lillehammer", "Lillehammer", "Norway", 27, "Lillehammer, Norway", "Lillehammer, Norway"},
};

} // namespace

std::string Venue::Shown() const { return std::string(place) + ", " + country; }

const Venue* VenueByNumber(int venue)
{
    if (venue < 1 || venue > kVenueCount)
        return nullptr;
    return &kVenues[venue - 1];
}

const Venue* VenueByKeptName(const std::string& name)
{
    for (const Venue& venue : kVenues) {
        if (name == venue.courseName || name == venue.cupName)
            return &venue;
    }
    return nullptr;
}

std::string ShownVenueName(const std::string& kept)
{
    const Venue* venue = VenueByKeptName(kept);
    return venue ? venue->Shown() : kept;
}
