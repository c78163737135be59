/*
 * Reads and writes UTF-8 by hand, and works out which letters a name may hold and their capitals.
 * The counting, cutting, dropping and checking functions all step through the text with
 * NextCharacter, so they agree on where a character ends and that a malformed byte is a step of
 * its own. Nothing is kept between calls.
 */
#include "files/Utf8.h"

namespace tovrel {

bool NextCharacter(const char*& text, uint32_t& code)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = p[0];
    code = lead;
    int more = 0;
    uint32_t least = 0;
    if (lead < 0x80) {
        ++text;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // `least` is the smallest code that needs this many bytes, so the check after the loop can
        // refuse a longer spelling of a smaller one. Leads 0xC0 and 0xC1 could only begin such
        // spellings and are left out of the ranges.
        more = 1, code = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2, code = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3, code = lead & 0x07u, least = 0x10000;
    } else {
        ++text;
        return false;
    }
    for (int i = 1; i <= more; ++i) {
        // A NUL ends the text here too: it is no continuation byte.
        if ((p[i] & 0xC0u) != 0x80u) {
            ++text;
            return false;
        }
        code = (code << 6) | (p[i] & 0x3Fu);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below its `least` of
    // 0x800, and F4 90 80 80 to 0x110000.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++text;
        return false;
    }
    text += 1 + more;
    return true;
}

size_t CharacterCount(const std::string& text)
{
    size_t count = 0;
    const char* p = text.c_str();
    const char* end = p + text.size();
    uint32_t code = 0;
    // Bounded by the size, not by a NUL, so an embedded NUL counts as a character. Each call moves
    // at least one byte, and the string's terminator stops a cut-off sequence from running past
    // `end`.
    while (p < end) {
        NextCharacter(p, code);
        ++count;
    }
    return count;
}

std::string FirstCharacters(const std::string& text, size_t count)
{
    const char* p = text.c_str();
    const char* end = p + text.size();
    uint32_t code = 0;
    for (size_t i = 0; i < count && p < end; ++i)
        NextCharacter(p, code);
    return text.substr(0, static_cast<size_t>(p - text.c_str()));
}

void DropLastCharacter(std::string& text)
{
    if (text.empty())
        return;
    // Back to the start of the last character, or one byte for a stray one.
    size_t at = text.size() - 1;
    // Steps back three bytes at most, as no character is longer than four.
    while (at > 0 && at + 4 > text.size() && (static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u)
        --at;
    const char* p = text.c_str() + at;
    uint32_t code = 0;
    // The character must end exactly where the text does. For C3 A9 80 the decode from C3 stops
    // one byte short, so only the stray 80 goes.
    if (NextCharacter(p, code) && p == text.c_str() + text.size())
        text.resize(at);
    else
        text.pop_back();
}

std::string EncodeCharacter(uint32_t code)
{
    // Stays empty for a code above 0x10FFFF. As an example, 0xE9 becomes C3 A9.
    std::string bytes;
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code <= 0x10FFFF) {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

bool WellFormed(const std::string& text)
{
    const char* p = text.c_str();
    const char* end = p + text.size();
    uint32_t code = 0;
    while (p < end)
        if (!NextCharacter(p, code))
            return false;
    return true;
}

bool IsNameLetterBeyondAscii(uint32_t code)
{
    return code >= 0xC0 && code <= 0x17F && code != 0xD7 && code != 0xF7;
}

uint32_t CapitalOf(uint32_t code)
{
    if (code >= 'a' && code <= 'z')
        return code - 32;
    // 0xF7 is the division sign; taking 32 off would turn it into the multiplication sign.
    if (code >= 0xE0 && code <= 0xFE && code != 0xF7)
        return code - 32;
    if (code == 0xFF)
        return 0x178;
    // Latin Extended-A pairs a capital with its small letter: capital even
    // from Ā to Ķ and from Ŋ to Ŷ, odd from Ĺ to Ň and from Ź to Ž.
    if (((code >= 0x100 && code <= 0x137) || (code >= 0x14A && code <= 0x177)) && (code & 1u))
        return code - 1;
    if (((code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E)) && !(code & 1u))
        return code - 1;
    // 0x138, 0x149 and 0x17F fall outside the paired ranges and come back unchanged.
    return code;
}

} // namespace tovrel
