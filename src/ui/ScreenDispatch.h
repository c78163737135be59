#pragma once
#include <cstddef>

#include "ui/TovrelDoc.h"

// The two passes of the screen state machine, as DrawFrame runs them before
// drawing a menu frame. `rows` are tested in order on each pass; a row has a
// `name`, a `layout` and a `handle` operation (either may be empty) and a
// `guarded` flag. `call(doc, operation)` runs an operation; `raceHandler` is
// the end-of-run dispatch of "*RACE*", run after the rows on both passes.
//
// What the screens rely on:
// - m_screen is compared as it stands when a row is reached, so a screen
//   entered further down the table is laid out in the same pass, one further
//   up in the second pass: either way in the frame that entered it;
// - a pending layout runs instead of the logic, and logic runs on the first
//   pass only, so a screen's logic never runs in the frame that entered it;
// - a guarded row is skipped while the race scene is shown, so a screen named
//   together with the start of a run is laid out only after the run.
// A row without a layout still clears the widgets: such a screen shows the
// backdrop only.
template <class Row, class Operation, class Call>
void DispatchScreens(CTovrelDoc& doc, const Row* rows, std::size_t count, const Operation& raceHandler, Call call)
{
    for (int pass = 1; pass <= 2; ++pass) {
        for (std::size_t i = 0; i < count; ++i) {
            const Row& row = rows[i];
            if (doc.m_screen != row.name)
                continue;
            if (row.guarded && doc.m_race.m_raceActive)
                continue;
            if (doc.m_layoutPending) {
                if (row.layout)
                    call(doc, row.layout);
                else
                    doc.ResetBoxes();
                doc.m_layoutPending = false;
            } else if (pass == 1 && row.handle) {
                call(doc, row.handle);
            }
        }
        if (doc.m_screen == "*RACE*" && raceHandler)
            call(doc, raceHandler);
    }
}
