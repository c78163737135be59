#pragma once
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// The player's language: the message catalogue (a gettext .mo file) of the
// language the Options screen or the desktop names, read by the game itself
// so that a language shows even where its locale was never generated.
namespace tovrel {

struct LanguageName {
    const char* code;  // as in po/<code>.po and settings.ini's language=
    const char* name;  // in its own words, as the Options screen offers it
};

// The languages the game ships, in the order the Options screen steps
// through them after the desktop's; English, the texts in the code, last.
const std::vector<LanguageName>& ShippedLanguages();

// The shipped language the desktop asks for, as gettext reads it: the locale
// is the first of LC_ALL, LC_MESSAGES and LANG that is set; LANGUAGE, a list
// of languages by preference ("sl:de"), counts unless that locale is "C" or
// "POSIX". The first shipped language named wins; "en" when none is.
std::string LanguageFromEnvironment(const char* language, const char* lcAll, const char* lcMessages,
                                    const char* lang);
std::string DesktopLanguage();  // from this process's environment

// One language's messages, read from a .mo file. A file that is missing,
// damaged or of another kind leaves the catalogue empty: every text then
// shows as the code writes it.
class CCatalogue {
public:
    bool Load(const std::string& path);
    bool Parse(const std::string& bytes);
    bool Empty() const { return m_messages.empty(); }
    // The translation, or nullptr when the catalogue has none. `key` is the
    // msgid, or context + '\4' + msgid.
    const char* Find(const std::string& key) const;
    // The form for `n`, or nullptr when there is none.
    const char* FindPlural(const std::string& key, unsigned long n) const;
    // Which plural form the language uses for `n` (0 for the first).
    unsigned long PluralIndex(unsigned long n) const;

private:
    std::map<std::string, std::vector<std::string>> m_messages;
    std::string m_pluralRule = "n != 1";
    unsigned long m_pluralCount = 2;
};

// Evaluates a Plural-Forms rule ("n%10==1 && n%100!=11 ? 0 : ...") for `n`.
// False when the rule is not one it can read.
bool EvaluatePluralRule(const std::string& rule, unsigned long n, unsigned long& result);

// Where "<code>/LC_MESSAGES/tovrel.mo" is looked for, in order: beside the
// game ("locale/") and in an install's <prefix>/share/locale (seen from
// <prefix>/share/games/tovrel). Tests point it at their own.
void SetLocaleFolders(const std::vector<std::string>& folders);

// Puts a language in effect at once: `choice` is a shipped code, or empty
// for the desktop's. A language whose catalogue cannot be read shows English.
void SetLanguage(const std::string& choice);
// The language in effect ("de", ... "en").
const std::string& ShownLanguage();

// The text in the language in effect; the text itself when it has no
// translation. The pointer stays good for the whole run.
const char* Translate(const char* text);
const char* TranslateIn(const char* context, const char* text);
const char* TranslatePlural(const char* singular, const char* plural, unsigned long n);

// Puts the values into a (translated) sentence: "%s" and "%d" take the next
// value, "%2$s" the second, "%%" is a percent sign. A sentence that names a
// value it was not given shows nothing there: a translation can never read
// past the values.
std::string FormatText(const char* pattern, std::initializer_list<std::string> values);

} // namespace tovrel
