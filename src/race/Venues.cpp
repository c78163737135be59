/*
 * Holds the fixed venue table and finds its rows by list number or by kept name. Both lookups
 * return pointers into the constant table, which callers must not free, or null when nothing
 * matches. ShownVenueName chains the name lookup to Shown, so a kept spelling goes in and the
 * translated place and country come out.
 */
#include "race/Venues.h"

#include "files/Translate.h"

namespace {

// Row order is the numbering, so moving a row renumbers the venues. N_ only marks a text for
// translation; Shown looks the translation up at each call.
const Venue kVenues[kVenueCount] = {
    {"solden", N_("Sölden"), N_("Austria"), 8, "Solden, Austria", "Solden, Austria"},
    {"parkcity", N_("Park City"), N_("USA"), 9, "Park City, USA", "Park City, USA"},
    {"lakelouise", N_("Lake Louise"), N_("Canada"), 10, "Lake Louise, Canada", "Lake Louise, Canada"},
    {"beavercreek", N_("Beaver Creek"), N_("USA"), 11, "Beaver Creek, USA", "Beaver Creek, USA"},
    {"valdisere", N_("Val d'Isère"), N_("France"), 12, "Val d'Isere, France", "Val d'Isere, France"},
    {"sestriere", N_("Sestriere"), N_("Italy"), 13, "Sestriere, Italy", "Sestriere, Italy"},
    {"valgardena", N_("Val Gardena"), N_("Italy"), 14, "Val Gardena, Italy", "Val Gardena, Italy"},
    {"altabadia", N_("Alta Badia"), N_("Italy"), 15, "Alta Badia,Italy", "Alta Badia,Italy"},
    {"bormio", N_("Bormio"), N_("Italy"), 16, "Bormio, Italy", "Bormio, Italy"},
    {"kranjskagora", N_("Kranjska Gora"), N_("Slovenia"), 17, "Kranjska Gora, Slovenia", "Kranjska Gora, Slovenia"},
    {"hinterstoder", N_("Hinterstoder"), N_("Austria"), 18, "Hinterstoder, Austria", "Hinterstoder, Austria"},
    {"chamonix", N_("Chamonix"), N_("France"), 19, "Chamonix, France", "Chamonix, France"},
    {"adelboden", N_("Adelboden"), N_("Switzerland"), 20, "Adelboden, Switzerland", "Adelboden, Switzerland"},
    {"wengen", N_("Wengen"), N_("Switzerland"), 21, "Wengen, Switzerland", "Wengen, Switzerland"},
    // The Time Run course keeps this venue as "Kitzbuhel", the World Cup as
    // "Kitzbuehel": only a World Cup race there gets the venue's own boards.
    {"kitzbuhel", N_("Kitzbühel"), N_("Austria"), 22, "Kitzbuhel, Austria", "Kitzbuehel, Austria"},
    {"schladming", N_("Schladming"), N_("Austria"), 23, "Schladming, Austria", "Schladming, Austria"},
    {"garmish", N_("Garmisch-Partenkirchen"), N_("Germany"), 24, "Garmish-Partenkirchen, Germany",
     "Garmish-Partenkirchen, Germany"},
    {"yongpjong", N_("Yongpyong"), N_("Korea"), 25, "Yongpjong, Korea", "Yongpjong, Korea"},
    {"shigakogen", N_("Shiga Kogen"), N_("Japan"), 26, "Shigakogen, Japan", "Shigakogen, Japan"},
    {"lillehammer", N_("Lillehammer"), N_("Norway"), 27, "Lillehammer, Norway", "Lillehammer, Norway"},
};

} // namespace

std::string Venue::Shown() const
{
    // The pattern is translated as well as its two parts, so a language can use its own separator.
    return tovrel::FormatText(C_("place, country", "%s, %s"), {_(place), _(country)});
}

const Venue* VenueByNumber(int venue)
{
    if (venue < 1 || venue > kVenueCount)
        return nullptr;
    // Numbers start at 1 and rows at 0: venue 14 is row 13, Wengen.
    return &kVenues[venue - 1];
}

const Venue* VenueByKeptName(const std::string& name)
{
    for (const Venue& venue : kVenues) {
        // The match is exact, case and punctuation included. Either spelling will do: "Kitzbuhel,
        // Austria" and "Kitzbuehel, Austria" both find venue 15.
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
