/*
 * Moves the preview offset in steps of 10 and returns whether it moved: with the finish at y -95
 * it goes from 80 to 90, then stays.
 */
#include "session/TovrelDoc.h"

bool CTovrelDoc::ScrollPreview(bool down)
{
    if (!down) {
        if (m_previewOffset <= 10)
            return false;
        m_previewOffset -= 10;
        return true;
    }
    int finishRecord = m_race.m_course.gateCount;
    if (finishRecord < 0)
        finishRecord = 0;
    if (finishRecord > kGateRecords - 1)
        finishRecord = kGateRecords - 1;
    const float finishDistance = -m_race.m_course.gates[finishRecord].y;
    if (finishDistance < m_previewOffset + 10)
        return false;
    m_previewOffset += 10;
    return true;
}
