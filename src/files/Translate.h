#pragma once
#include "files/Language.h"

// Every text a player can read goes through _() so the language catalogue
// can replace it; N_() marks a text kept in a table and translated where it
// is shown (with _() of the table's entry). C_() is a text whose word
// depends on where it stands ("Normal" slope, "Normal" turns), P_() a
// sentence with a number in it, in the form that number takes. A sentence
// with values is translated whole and filled in with tovrel::FormatText.
// po/update (or the target tovrel_update_po) collects them into po/tovrel.pot.
#define _(text) (::tovrel::Translate(text))
#define N_(text) (text)
#define C_(context, text) (::tovrel::TranslateIn(context, text))
#define P_(singular, plural, n) (::tovrel::TranslatePlural(singular, plural, static_cast<unsigned long>(n)))
