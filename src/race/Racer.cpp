#include "race/Racer.h"

#include <cstring>

// Colours and ski texture are always set by RandomizeLook or a copy before a
// racer is drawn; zeroing them keeps a fresh record fully defined anyway.
CRacer::CRacer()
    : m_runsDone(0), m_time(0), m_cupPoints(0), m_isPlayer(false), m_rating(0), m_startNumber(0),
      m_colors{}, m_skiTexture(0), m_entrant(0)
{
}

CRacer::CRacer(const CRacer& other)
    : m_runsDone(other.m_runsDone), m_time(other.m_time), m_cupPoints(other.m_cupPoints),
      m_isPlayer(other.m_isPlayer), m_rating(other.m_rating), m_startNumber(other.m_startNumber),
      m_firstName(other.m_firstName), m_surname(other.m_surname), m_skiTexture(other.m_skiTexture),
      m_entrant(other.m_entrant)
{
    std::memcpy(m_colors, other.m_colors, sizeof(m_colors));
}

CRacer& CRacer::operator=(const CRacer& other)
{
    if (this == &other)
        return *this;
    m_runsDone = other.m_runsDone;
    m_time = other.m_time;
    m_cupPoints = other.m_cupPoints;
    m_isPlayer = other.m_isPlayer;
    m_rating = other.m_rating;
    m_startNumber = other.m_startNumber;
    m_firstName = other.m_firstName;
    m_surname = other.m_surname;
    std::memcpy(m_colors, other.m_colors, sizeof(m_colors));
    m_skiTexture = other.m_skiTexture;
    m_entrant = other.m_entrant;
    return *this;
}

CRacer::~CRacer() = default;
