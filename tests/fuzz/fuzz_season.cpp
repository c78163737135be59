// The kept World Cup season: whatever the bytes, a text is either refused
// with a reason, leaving the document as it was, or gives a season the game
// can go on with (counts inside its arrays, a course that passes the course
// check). What it took, written again, reads back to the same text.
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzFile.h"
#include "modes/Roster.h"
#include "session/SeasonFile.h"
#include "modes/CourseFile.h"
#include "session/TovrelDoc.h"

namespace {

// What a refused text must leave alone, compared cheaply.
struct Marks {
    int currentRace, fieldSize, racerCount, gateCount, mode;
    bool operator==(const Marks& o) const
    {
        return currentRace == o.currentRace && fieldSize == o.fieldSize && racerCount == o.racerCount &&
               gateCount == o.gateCount && mode == o.mode;
    }
};

Marks MarksOf(const CTovrelDoc& doc)
{
    return {doc.m_worldCup.m_currentRace, doc.m_worldCup.m_fieldSize, doc.m_race.m_racerCount,
            doc.m_race.m_course.gateCount, doc.m_race.m_mode};
}

void CheckSeason(const CTovrelDoc& doc, bool inRace)
{
    const CWorldCup& cup = doc.m_worldCup;
    const CRace& race = doc.m_race;
    FUZZ_CHECK(cup.m_fieldSize >= 0 && cup.m_fieldSize <= kLastFieldSlot);
    FUZZ_CHECK(cup.m_currentRace >= 1 && cup.m_currentRace <= kCupRaces);
    FUZZ_CHECK(cup.m_raceLength >= 1 && cup.m_raceLength <= 3);
    for (int k = 1; k <= kCupRaces; ++k)
        FUZZ_CHECK(cup.m_races[k].m_entryCount >= 0 && cup.m_races[k].m_entryCount <= kCupEntries);
    FUZZ_CHECK(race.m_racerCount >= 0 && race.m_racerCount <= cup.m_fieldSize);
    FUZZ_CHECK(race.m_mode == 3);
    if (inRace) {
        std::string why;
        FUZZ_CHECK(CheckCourse(race.m_course.segments, race.m_course.gates, race.m_course.gateCount, race.m_course.trees, why));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Two documents for the whole run: what the first one holds only changes
    // when a text is taken.
    static const std::unique_ptr<CTovrelDoc> doc = std::make_unique<CTovrelDoc>();
    static const std::unique_ptr<CTovrelDoc> again = std::make_unique<CTovrelDoc>();

    const std::string text(reinterpret_cast<const char*>(data), size);
    const Marks before = MarksOf(*doc);
    bool inRace = false;
    std::string why;
    if (!ParseSeason(text, *doc, inRace, why)) {
        FUZZ_CHECK(!why.empty());
        FUZZ_CHECK(MarksOf(*doc) == before);
        return 0;
    }
    CheckSeason(*doc, inRace);

    const SeasonPoint point = inRace ? SeasonPoint::InRace : SeasonPoint::BetweenRaces;
    const std::string written = SeasonText(*doc, point);
    bool inRaceAgain = !inRace;
    FUZZ_CHECK(ParseSeason(written, *again, inRaceAgain, why));
    FUZZ_CHECK(inRaceAgain == inRace);
    FUZZ_CHECK(SeasonText(*again, point) == written);
    return 0;
}
