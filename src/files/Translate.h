#pragma once

// Every text a player can read goes through _() so the language catalogue
// can replace it; N_() marks a text kept in a table and translated where it
// is shown. Until the catalogues are built in, both give the English text.
#define _(text) (text)
#define N_(text) (text)
