#pragma once
#include <cstdint>
#include <string>

// One racer: in the race field, on the course, in the ranking and the World Cup.
class CRacer {
public:
    CRacer();
    CRacer(const CRacer& other);
    CRacer& operator=(const CRacer& other);
    virtual ~CRacer();

    int32_t m_runsDone;     // runs of the current race completed (a failed run counts)
    int32_t m_time;         // total ms over completed runs; 999999 once a run failed
    int32_t m_cupPoints;
    bool m_isPlayer;
    int32_t m_rating;
    int32_t m_startNumber;
    std::string m_firstName;
    std::string m_surname;
    float m_colors[8][3];   // outfit colours; colour 5 is the bib
    int32_t m_skiTexture;   // index into the race textures
    // The racer's number in the World Cup season's field (1..), given at the
    // season start and kept through every sort and copy, so that the season's
    // tables find each racer even when two share a name; 0 outside a season.
    int32_t m_entrant;
};
