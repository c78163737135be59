/*
 * Picks the language texts are shown in and turns each English text into that language, falling
 * back to the English one where no translation is found. SetLanguage settles on a language code,
 * from its argument or the environment, and has a catalogue loaded once per code; the parsed
 * result is kept in one shared state. The Translate functions read that state's current catalogue
 * and return either a pointer into it or the caller's own text. Plural texts go further: the
 * catalogue's rule, a small C expression, is evaluated for the number at hand and gives the index
 * of the form. FormatText works apart from all this and fills values into a finished sentence.
 */
#include "files/Language.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace tovrel {

const std::vector<LanguageName>& ShippedLanguages()
{
    static const std::vector<LanguageName> languages = {
        {"de", "Deutsch"}, {"fr", "Français"}, {"it", "Italiano"}, {"sl", "Slovenščina"},
        {"es", "Español"}, {"en", "English"},
    };
    return languages;
}

namespace {

// A variable set to nothing counts as unset, so an empty LC_ALL lets LC_MESSAGES or LANG decide.
bool Set(const char* value) { return value != nullptr && value[0] != '\0'; }

// "de_AT.UTF-8@euro" -> "de"; empty when it names no shipped language.
std::string ShippedCode(const std::string& locale)
{
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-')
            break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The code must match whole: "DE-at" is cut and lowered to "de" and found, while "deutsch" has
    // no separator to cut at and matches nothing.
    for (const LanguageName& language : ShippedLanguages())
        if (code == language.code)
            return code;
    return "";
}

} // namespace

std::string LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                    const char* lang)
{
    // With none of the three set the locale is "C", so the answer below is English even when
    // LANGUAGE names something else.
    const char* locale = Set(lcAll) ? lcAll : Set(lcMessages) ? lcMessages : Set(lang) ? lang : "C";
    const std::string name = locale;
    if (name == "C" || name == "POSIX")
        return "en";
    if (Set(language)) {
        std::stringstream list(language);
        std::string entry;
        // Entries that are empty or not shipped are passed over: "pt:sl:de" gives "sl".
        while (std::getline(list, entry, ':')) {
            const std::string code = ShippedCode(entry);
            if (!code.empty())
                return code;
        }
    }
    const std::string code = ShippedCode(name);
    return code.empty() ? "en" : code;
}

std::string DesktopLanguage()
{
    return LanguageFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                   std::getenv("LANG"));
}

// ---- plural rules: the C expressions of a catalogue's Plural-Forms line ----

namespace {

// A recursive-descent parser that computes while it reads. Each level calls the next
// tighter-binding one for its operands, from Conditional down to Unary, and m_at moves along the
// text. For n = 11, "n%10==1 && n%100!=11 ? 0 : 1" gives 1 && 0, which is 0, so the result is 1;
// for n = 21 both sides hold and the result is 0.
class PluralRule {
public:
    // Only a reference to the text is kept, so the string must outlive this object.
    PluralRule(const std::string& text, unsigned long n) : m_text(text), m_n(n) {}
    // Good for one call per object, since m_at is not rewound. `result` is written even when the
    // rule is refused, so callers must look at the return value first.
    bool Evaluate(unsigned long& result)
    {
        m_ok = true;
        result = Conditional();
        Skip();
        // Text left over after a complete expression refuses the rule, so a caller has to cut off
        // the closing ";" beforehand.
        return m_ok && m_at == m_text.size();
    }

private:
    void Skip()
    {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }
    // Moves past the token only on a match; on a failure just the blanks before it are gone, so
    // callers can try one operator after another.
    bool Take(const char* token)
    {
        Skip();
        const size_t length = std::strlen(token);
        if (m_text.compare(m_at, length, token) != 0)
            return false;
        // "<" must not take the first half of "<=", nor "!" of "!=".
        if (length == 1 && m_at + 1 < m_text.size() && m_text[m_at + 1] == '=' && std::strchr("<>!=", token[0]))
            return false;
        if (length == 1 && (token[0] == '|' || token[0] == '&'))
            return false;
        m_at += length;
        return true;
    }
    // Deeply nested brackets are a damaged rule, not a reason to run out of stack.
    bool Deeper() { return ++m_depth < 64 || (m_ok = false); }

    // Both arms are read and computed whichever is chosen, because reading is what moves m_at past
    // them. The "no" arm calls Conditional again, so "a ? 0 : b ? 1 : 2" groups to the right, and
    // each link of such a chain counts towards the depth limit.
    unsigned long Conditional()
    {
        if (!Deeper())
            return 0;
        const unsigned long condition = Or();
        unsigned long value = condition;
        if (Take("?")) {
            const unsigned long yes = Conditional();
            if (!Take(":"))
                m_ok = false;
            const unsigned long no = Conditional();
            value = condition ? yes : no;
        }
        --m_depth;
        return value;
    }
    unsigned long Or()
    {
        unsigned long value = And();
        while (Take("||")) {
            // The right side is read before the values are combined; a short-circuit on `value`
            // would leave its text unread and the rest of the rule out of step.
            const unsigned long right = And();
            value = (value || right) ? 1 : 0;
        }
        return value;
    }
    unsigned long And()
    {
        unsigned long value = Equality();
        while (Take("&&")) {
            const unsigned long right = Equality();
            value = (value && right) ? 1 : 0;
        }
        return value;
    }
    unsigned long Equality()
    {
        unsigned long value = Relation();
        for (;;) {
            if (Take("=="))
                value = value == Relation();
            else if (Take("!="))
                value = value != Relation();
            else
                return value;
        }
    }
    // Yields 1 or 0 and goes on from the left, as C does: "3 > 2 > 1" becomes 1 > 1, which is 0.
    unsigned long Relation()
    {
        unsigned long value = Sum();
        for (;;) {
            if (Take("<="))
                value = value <= Sum();
            else if (Take(">="))
                value = value >= Sum();
            else if (Take("<"))
                value = value < Sum();
            else if (Take(">"))
                value = value > Sum();
            else
                return value;
        }
    }
    // The arithmetic is unsigned, so "n-2" for n = 1 wraps to a huge number; PluralIndex brings
    // such an index back into range.
    unsigned long Sum()
    {
        unsigned long value = Product();
        for (;;) {
            if (Take("+"))
                value += Product();
            else if (Take("-"))
                value -= Product();
            else
                return value;
        }
    }
    unsigned long Product()
    {
        unsigned long value = Unary();
        for (;;) {
            const bool times = Take("*");
            const bool divide = !times && Take("/");
            const bool modulo = !times && !divide && Take("%");
            if (!times && !divide && !modulo)
                return value;
            const unsigned long right = Unary();
            if (times)
                value *= right;
            else if (right == 0)
                m_ok = false;  // a rule that divides by zero is damaged
            else
                value = divide ? value / right : value % right;
        }
    }
    unsigned long Unary()
    {
        if (Take("!")) {
            // A run of "!" recurses without passing through Conditional, so it has to count its
            // own depth.
            if (!Deeper())
                return 0;
            const unsigned long value = Unary() == 0 ? 1 : 0;
            --m_depth;
            return value;
        }
        Skip();
        if (Take("(")) {
            const unsigned long value = Conditional();
            if (!Take(")"))
                m_ok = false;
            return value;
        }
        if (m_at < m_text.size() && m_text[m_at] == 'n') {
            ++m_at;
            return m_n;
        }
        if (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at]))) {
            unsigned long value = 0;
            // Stops taking digits once the value has reached 1000000000. Digits left over match no
            // operator, so the rule is refused.
            while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])) &&
                   value < 1000000000UL)
                value = value * 10 + static_cast<unsigned long>(m_text[m_at++] - '0');
            return value;
        }
        m_ok = false;
        return 0;
    }

    const std::string& m_text;
    unsigned long m_n;
    size_t m_at = 0;
    int m_depth = 0;
    bool m_ok = true;
};

// Reads four bytes in the machine's own order and reverses them when `swapped` is set. memcpy is
// used because `at` need not be aligned. The caller must have checked that at + 4 lies within the
// bytes.
uint32_t Word(const std::string& bytes, size_t at, bool swapped)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    if (swapped)
        value = (value >> 24) | ((value >> 8) & 0xff00u) | ((value << 8) & 0xff0000u) | (value << 24);
    return value;
}

} // namespace

bool EvaluatePluralRule(const std::string& rule, unsigned long n, unsigned long& result)
{
    return PluralRule(rule, n).Evaluate(result);
}

// ---- catalogues ----

bool CCatalogue::Load(const std::string& path)
{
    m_messages.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    // Ours are some tens of kilobytes; anything near this is not a catalogue.
    const std::streamsize kMaxSize = 4 * 1024 * 1024;
    std::string bytes;
    // One byte more than the limit is asked for, so that a file of exactly kMaxSize can be told
    // from a larger one.
    bytes.resize(static_cast<size_t>(kMaxSize) + 1);
    file.read(&bytes[0], kMaxSize + 1);
    const std::streamsize read = file.gcount();
    if (read > kMaxSize)
        return false;
    bytes.resize(static_cast<size_t>(read));
    return Parse(bytes);
}

// Starts by emptying the catalogue and restoring the default plural rule, and fills m_messages
// only at the very end, so a file refused halfway leaves no messages behind.
bool CCatalogue::Parse(const std::string& bytes)
{
    m_messages.clear();
    m_pluralRule = "n != 1";
    m_pluralCount = 2;
    if (bytes.size() < 28)
        return false;
    bool swapped = false;
    // The first word tells the byte order: a file written on a machine of the other order reads
    // here as 0xde120495, and then every later word must be swapped too.
    if (Word(bytes, 0, false) != 0x950412deu) {
        if (Word(bytes, 0, true) != 0x950412deu)
            return false;
        swapped = true;
    }
    if ((Word(bytes, 4, swapped) >> 16) > 1)  // a major revision we do not know
        return false;
    // Held in 64 bits so that the sums below cannot wrap: count * 8 for a 32-bit count stays under
    // 2^35.
    const uint64_t count = Word(bytes, 8, swapped);
    const uint64_t originals = Word(bytes, 12, swapped);
    const uint64_t translations = Word(bytes, 16, swapped);
    if (originals + count * 8 > bytes.size() || translations + count * 8 > bytes.size())
        return false;
    // A string of the table, checked to lie inside the file and end in NUL.
    auto text = [&](uint64_t table, uint64_t i, std::string& out) {
        // Each table entry is eight bytes, the string's length and then its offset. The length
        // leaves out the closing NUL, hence ">=" below: the byte at at + length must itself be
        // inside the file.
        const uint64_t length = Word(bytes, static_cast<size_t>(table + i * 8), swapped);
        const uint64_t at = Word(bytes, static_cast<size_t>(table + i * 8 + 4), swapped);
        if (at + length >= bytes.size() || bytes[static_cast<size_t>(at + length)] != '\0')
            return false;
        out.assign(bytes, static_cast<size_t>(at), static_cast<size_t>(length));
        return true;
    };
    std::map<std::string, std::vector<std::string>> messages;
    for (uint64_t i = 0; i < count; ++i) {
        std::string original, translated;
        if (!text(originals, i, original) || !text(translations, i, translated))
            return false;
        // A plural message's key is its singular; the forms follow one another.
        const size_t end = original.find('\0');
        if (end != std::string::npos)
            original.resize(end);
        std::vector<std::string> forms;
        size_t start = 0;
        // Cuts at each NUL, so "a\0b" gives two forms. An empty translation still gives one empty
        // form, which the lookups treat as no translation.
        for (;;) {
            const size_t stop = translated.find('\0', start);
            forms.push_back(translated.substr(start, stop == std::string::npos ? std::string::npos : stop - start));
            if (stop == std::string::npos)
                break;
            start = stop + 1;
        }
        messages[original] = std::move(forms);
    }
    // The header names the plural rule: "Plural-Forms: nplurals=3; plural=...;"
    const auto header = messages.find("");
    if (header != messages.end() && !header->second.empty()) {
        const std::string& lines = header->second[0];
        const size_t forms = lines.find("Plural-Forms:");
        if (forms != std::string::npos) {
            // When the header line has no newline after it, the subtraction gives a length far
            // past the end, and substr then takes all that is left.
            const std::string line = lines.substr(forms, lines.find('\n', forms) - forms);
            const size_t count = line.find("nplurals=");
            const size_t rule = line.find("plural=", count == std::string::npos ? 0 : count + 9);
            unsigned long number = 0;
            // nplurals is read with the same evaluator, n being 0. Unless both parts are present
            // and the count is 1 to 6, the default rule and count stay in force together.
            if (count != std::string::npos && rule != std::string::npos &&
                EvaluatePluralRule(line.substr(count + 9, line.find(';', count) - count - 9), 0, number) &&
                number >= 1 && number <= 6) {
                std::string expression = line.substr(rule + 7);
                const size_t semicolon = expression.find(';');
                if (semicolon != std::string::npos)
                    expression.resize(semicolon);
                unsigned long probe = 0;
                // A trial run with n = 1 shows whether the rule can be read; rule and count are
                // replaced only as a pair.
                if (EvaluatePluralRule(expression, 1, probe)) {
                    m_pluralRule = expression;
                    m_pluralCount = number;
                }
            }
        }
        // The header is no text to show. Without it, a catalogue holding nothing else counts as
        // Empty.
        messages.erase(header);
    }
    m_messages = std::move(messages);
    return true;
}

const char* CCatalogue::Find(const std::string& key) const
{
    const auto found = m_messages.find(key);
    // An empty first form means not translated, so the caller falls back to English.
    if (found == m_messages.end() || found->second.empty() || found->second[0].empty())
        return nullptr;
    return found->second[0].c_str();
}

unsigned long CCatalogue::PluralIndex(unsigned long n) const
{
    unsigned long index = n != 1 ? 1 : 0;
    // A failed evaluation may have overwritten `index`, so the default is set again.
    if (!EvaluatePluralRule(m_pluralRule, n, index))
        index = n != 1 ? 1 : 0;
    // Keeps the index below m_pluralCount, which is at least 1: with three forms, a rule that
    // yields 7 gives 2.
    return index < m_pluralCount ? index : m_pluralCount - 1;
}

const char* CCatalogue::FindPlural(const std::string& key, unsigned long n) const
{
    const auto found = m_messages.find(key);
    if (found == m_messages.end())
        return nullptr;
    const unsigned long index = PluralIndex(n);
    // A message may hold fewer forms than the header announces, so the index is checked against
    // its own list as well.
    if (index >= found->second.size() || found->second[index].empty())
        return nullptr;
    return found->second[index].c_str();
}

// ---- the language in effect ----

namespace {

struct LanguageState {
    // Relative paths, so they are looked up from the working directory.
    std::vector<std::string> folders = {"locale/", "../../locale/"};
    std::string shown = "en";
    // Every catalogue read is kept to the end: a text handed out stays good
    // when the player switches language.
    std::map<std::string, std::unique_ptr<CCatalogue>> catalogues;
    // Points into an entry of `catalogues`, or is null while English shows. It must be cleared
    // before that entry is destroyed.
    const CCatalogue* current = nullptr;
};

LanguageState& State()
{
    static LanguageState state;
    return state;
}

} // namespace

// Drops all loaded catalogues and goes back to English, so SetLanguage has to be called
// afterwards. Translated texts handed out earlier point into those catalogues and must not be used
// after this.
void SetLocaleFolders(const std::vector<std::string>& folders)
{
    LanguageState& state = State();
    state.folders = folders;
    for (std::string& folder : state.folders)
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
    // Read afresh from the new folders.
    state.current = nullptr;
    state.catalogues.clear();
    state.shown = "en";
}

void SetLanguage(const std::string& choice)
{
    LanguageState& state = State();
    std::string code = choice;
    bool shipped = false;
    for (const LanguageName& language : ShippedLanguages())
        shipped = shipped || code == language.code;
    // An empty choice and an unknown code both end here.
    if (!shipped)
        code = DesktopLanguage();
    state.shown = code;
    state.current = nullptr;
    if (code == "en")
        return;
    // An entry is made even when no folder has a readable file. It then stays empty, and choosing
    // the language again does not search the disk until SetLocaleFolders clears the map.
    std::unique_ptr<CCatalogue>& catalogue = state.catalogues[code];
    if (!catalogue) {
        catalogue.reset(new CCatalogue);
        for (const std::string& folder : state.folders)
            if (catalogue->Load(folder + code + "/LC_MESSAGES/tovrel.mo"))
                break;
    }
    if (catalogue->Empty())
        state.shown = "en";
    else
        state.current = catalogue.get();
}

// Refers to the shared state itself, so the value seen through it changes with the next
// SetLanguage.
const std::string& ShownLanguage() { return State().shown; }

const char* Translate(const char* text)
{
    const CCatalogue* catalogue = State().current;
    if (!catalogue || !text || !text[0])
        return text;
    const char* found = catalogue->Find(text);
    return found ? found : text;
}

// `context` must not be null. Where no translation is found the bare text is returned, without its
// context.
const char* TranslateIn(const char* context, const char* text)
{
    const CCatalogue* catalogue = State().current;
    if (!catalogue || !text || !text[0])
        return text;
    const char* found = catalogue->Find(std::string(context) + '\4' + text);
    return found ? found : text;
}

// Only the singular is the lookup key. The English choice between the two texts is the fallback,
// whatever rule the catalogue has.
const char* TranslatePlural(const char* singular, const char* plural, unsigned long n)
{
    const CCatalogue* catalogue = State().current;
    const char* english = n == 1 ? singular : plural;
    if (!catalogue || !singular || !singular[0])
        return english;
    const char* found = catalogue->FindPlural(singular, n);
    return found ? found : english;
}

std::string FormatText(const char* pattern, std::initializer_list<std::string> values)
{
    std::string text;
    if (!pattern)
        return text;
    const std::vector<std::string> given(values);
    size_t next = 0;
    // Values are appended to the result and not scanned again, so a "%" inside a value stays as it
    // is.
    for (const char* p = pattern; *p; ++p) {
        if (*p != '%') {
            text += *p;
            continue;
        }
        const char* start = p + 1;
        if (*start == '%') {
            text += '%';
            p = start;
            continue;
        }
        // "%2$s": the value by its number.
        size_t index = next;
        bool numbered = false;
        const char* q = start;
        size_t number = 0;
        for (; std::isdigit(static_cast<unsigned char>(*q)); ++q)
            if (number < 1000)
                number = number * 10 + static_cast<size_t>(*q - '0');
        // Without the "$" `start` stays on the first digit, so "%5d" is no placeholder and comes
        // out as written.
        if (q != start && *q == '$') {
            index = number - 1;  // "%0$s" names nothing: wraps to a huge index
            numbered = true;
            start = q + 1;
        }
        if (*start == 's' || *start == 'd') {
            if (index < given.size())
                text += given[index];
            // Numbered placeholders leave the running count alone: in "%2$s %s" the second one
            // takes the first value.
            if (!numbered)
                ++next;
            p = start;
        } else {
            // Only the "%" is written and `p` stays on it, so the loop copies the characters after
            // it next. A "%" at the very end is kept the same way.
            text += '%';  // not a placeholder: shown as written
        }
    }
    return text;
}

} // namespace tovrel
