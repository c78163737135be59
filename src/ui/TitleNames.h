#pragma once
#include "files/Translate.h"

// The screen names drawn into the title pictures, screens/title00.bmp to
// title12.bmp in this order; the picture generator draws each language's
// own into screens/<code>/ from the catalogues, and CPictures shows those.
// TRANSLATORS: the names of the screens drawn large in the title bar of each
// menu screen, 17 units wide: short words read best.
inline const char* const kTitleNames[13] = {
    "Tovrel",              N_("Training"),       N_("Single Race"),
    N_("World Cup"),       N_("Time Run"),       N_("Credits"),
    N_("Race Info"),       N_("First Run Finished"), N_("Race Finished"),
    N_("World Cup Overall"), N_("World Cup Finished"), N_("Race Results"),
    N_("Options"),
};
