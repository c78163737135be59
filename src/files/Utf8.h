#pragma once
#include <cstdint>
#include <string>

// Text is UTF-8 everywhere: typed names, the translations, the files.
namespace tovrel {

// The character at `text`, moving `text` past it. A byte that starts no
// well-formed character (a stray continuation, an overlong or cut-off
// sequence, a surrogate) is skipped alone and gives false.
bool NextCharacter(const char*& text, uint32_t& code);

// How many characters; a malformed byte counts as one.
size_t CharacterCount(const std::string& text);

// The text without its last character (all of its bytes).
void DropLastCharacter(std::string& text);

// At most `count` characters, never cut inside one.
std::string FirstCharacters(const std::string& text, size_t count);

// The UTF-8 bytes of one character.
std::string EncodeCharacter(uint32_t code);

// True when every byte belongs to a well-formed character.
bool WellFormed(const std::string& text);

// A letter of the Latin alphabets the game draws (Latin-1 and Latin
// Extended-A, U+00C0 to U+017F) beyond ASCII: the characters a name may
// hold besides A-Z, digits, space, - ' and .
bool IsNameLetterBeyondAscii(uint32_t code);

// The capital of a letter a name field takes (names are typed in capitals);
// other characters, and ß, which has no capital here, as they are.
uint32_t CapitalOf(uint32_t code);

} // namespace tovrel
