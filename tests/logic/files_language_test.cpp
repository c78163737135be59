// The player's language: chosen from the desktop's variables as gettext
// would (on a machine with no locale but C), read from the shipped .mo
// catalogues by the game itself, with plural rules, contexts and sentences
// whose values a translation may reorder; a damaged catalogue shows English
// and never reads outside its bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/Language.h"
#include "files/Translate.h"

namespace {

using tovrel::CCatalogue;

const std::string kLocale = std::string(TOVREL_GAME_DIR) + "/locale/";

std::string Bytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The game's language in effect is process-wide: each test starts and ends
// in English, from the built catalogues.
class Language : public testing::Test {
protected:
    void SetUp() override
    {
        tovrel::SetLocaleFolders({kLocale});
        tovrel::SetLanguage("en");
    }
    void TearDown() override
    {
        tovrel::SetLocaleFolders({"locale/", "../../locale/"});
        tovrel::SetLanguage("en");
    }
};

TEST(LanguageFromEnvironment, ReadsTheVariablesAsGettextDoes)
{
    const struct {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* chosen;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},                 // nothing set: C
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, nullptr, "de_AT", "de"},
        {nullptr, nullptr, nullptr, "sl_SI.UTF-8@euro", "sl"},
        {nullptr, nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", "en"},           // not shipped
        {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},     // LC_MESSAGES over LANG
        {nullptr, "it_IT.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "it"},  // LC_ALL over both
        {nullptr, "", "", "es_ES.UTF-8", "es"},                     // empty counts as unset
        {"sl:de", nullptr, nullptr, "en_GB.UTF-8", "sl"},           // LANGUAGE first
        {"pt:nb:de_CH", nullptr, nullptr, "fr_FR.UTF-8", "de"},     // its first shipped one
        {"pt", nullptr, nullptr, "fr_FR.UTF-8", "fr"},              // none shipped: the locale
        {"de", nullptr, nullptr, "C", "en"},                        // ignored under C
        {"de", "POSIX", nullptr, "fr_FR", "en"},
        {"de", nullptr, nullptr, nullptr, "en"},
        {"de", nullptr, nullptr, "C.UTF-8", "de"},
        {"EN:de", nullptr, nullptr, "de_DE", "en"},                 // English asked for first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + (c.lcAll ? c.lcAll : "-") + " " +
                     (c.lcMessages ? c.lcMessages : "-") + " " + (c.lang ? c.lang : "-"));
        EXPECT_EQ(tovrel::LanguageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.chosen);
    }
}

TEST_F(Language, EveryShippedCatalogueReadsWithItsPluralRule)
{
    const struct {
        const char* code;
        const char* singleRace;
        unsigned long n;
        unsigned long form;
    } cases[] = {
        {"de", "Einzelrennen", 0, 1},  {"de", "Einzelrennen", 1, 0},  {"de", "Einzelrennen", 2, 1},
        {"fr", "Course simple", 0, 0}, {"fr", "Course simple", 1, 0}, {"fr", "Course simple", 2, 1},
        {"it", "Gara singola", 1, 0},  {"it", "Gara singola", 11, 1},
        {"es", "Carrera única", 1, 0}, {"es", "Carrera única", 5, 1},
        // Slovenian: one form for 1, 101; one for 2, 102; one for 3, 4; one for the rest.
        {"sl", "Posamična tekma", 1, 0}, {"sl", "Posamična tekma", 101, 0}, {"sl", "Posamična tekma", 2, 1},
        {"sl", "Posamična tekma", 102, 1}, {"sl", "Posamična tekma", 3, 2}, {"sl", "Posamična tekma", 4, 2},
        {"sl", "Posamična tekma", 5, 3}, {"sl", "Posamična tekma", 11, 3}, {"sl", "Posamična tekma", 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.n));
        CCatalogue catalogue;
        ASSERT_TRUE(catalogue.Load(kLocale + c.code + "/LC_MESSAGES/tovrel.mo"));
        ASSERT_NE(catalogue.Find("Single Race"), nullptr);
        EXPECT_STREQ(catalogue.Find("Single Race"), c.singleRace);
        EXPECT_EQ(catalogue.PluralIndex(c.n), c.form);
        EXPECT_EQ(catalogue.Find("A text no one marked"), nullptr);
    }
}

TEST_F(Language, TextsShowInTheLanguageChosenAndEnglishOtherwise)
{
    EXPECT_STREQ(_("World Cup"), "World Cup");
    tovrel::SetLanguage("de");
    EXPECT_EQ(tovrel::ShownLanguage(), "de");
    const char* german = _("World Cup");
    EXPECT_STREQ(german, "Weltcup");
    // The same word in two places, two words in French.
    tovrel::SetLanguage("fr");
    EXPECT_STREQ(C_("slope", "Normal"), "Moyenne");
    EXPECT_STREQ(C_("turns", "Normal"), "Normaux");
    EXPECT_STREQ(_("Normal"), "Normal") << "a text only marked with its context has no plain translation";
    EXPECT_STREQ(_("A text no one marked"), "A text no one marked");
    EXPECT_STREQ(_(""), "") << "the catalogue's header is never shown";
    // A text handed out earlier stays good after the switch.
    EXPECT_STREQ(german, "Weltcup");

    // English, asked for or by a language whose catalogue is missing.
    tovrel::SetLanguage("en");
    EXPECT_STREQ(_("World Cup"), "World Cup");
    tovrel::SetLocaleFolders({"/nonexistent/"});
    tovrel::SetLanguage("de");
    EXPECT_EQ(tovrel::ShownLanguage(), "en");
    EXPECT_STREQ(_("World Cup"), "World Cup");
    // Plural forms fall back to the English ones.
    EXPECT_STREQ(P_("%d gate", "%d gates", 1), "%d gate");
    EXPECT_STREQ(P_("%d gate", "%d gates", 3), "%d gates");
}

TEST_F(Language, AnUnknownChoiceIsTheDesktops)
{
    // settings.ini keeps codes only; anything else (a hand edit) is the
    // desktop's, as an empty choice is.
    const std::string desktop = tovrel::DesktopLanguage();
    for (const char* choice : {"", "xx", "DE", "de_DE"}) {
        tovrel::SetLanguage(choice);
        EXPECT_EQ(tovrel::ShownLanguage(), desktop) << choice;
    }
}

TEST(Catalogue, PluralFormsAreFoundByTheRuleOfTheHeader)
{
    // A catalogue made by hand: header with the Slovenian rule and one
    // plural message of four forms.
    const std::string header = "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=4; plural=(n%100==1 ? "
                               "0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3);\n";
    const std::vector<std::pair<std::string, std::string>> messages = {
        {"", header},
        {std::string("%d gate") + '\0' + "%d gates", std::string("%d vratca") + '\0' + "%d vratci" + '\0' +
                                                        "%d vratca" + '\0' + "%d vratc"},
    };
    std::string mo(28, '\0');
    auto put = [&mo](size_t at, uint32_t value) {
        for (int k = 0; k < 4; ++k)
            mo[at + k] = static_cast<char>((value >> (8 * k)) & 0xff);
    };
    put(0, 0x950412de);
    put(8, static_cast<uint32_t>(messages.size()));
    put(12, 28);
    put(16, 28 + 8 * static_cast<uint32_t>(messages.size()));
    mo.resize(28 + 16 * messages.size());
    for (size_t i = 0; i < messages.size(); ++i) {
        for (int side = 0; side < 2; ++side) {
            const std::string& text = side == 0 ? messages[i].first : messages[i].second;
            put((side == 0 ? 28 : 28 + 8 * messages.size()) + 8 * i, static_cast<uint32_t>(text.size()));
            put((side == 0 ? 28 : 28 + 8 * messages.size()) + 8 * i + 4, static_cast<uint32_t>(mo.size()));
            mo += text;
            mo += '\0';
        }
    }
    CCatalogue catalogue;
    ASSERT_TRUE(catalogue.Parse(mo));
    const struct {
        unsigned long n;
        const char* form;
    } cases[] = {{1, "%d vratca"}, {2, "%d vratci"}, {3, "%d vratca"}, {4, "%d vratca"}, {5, "%d vratc"},
                 {101, "%d vratca"}, {0, "%d vratc"}, {1002, "%d vratci"}};
    for (const auto& c : cases)
        EXPECT_STREQ(catalogue.FindPlural("%d gate", c.n), c.form) << c.n;

    // Every byte of it damaged in turn, and every length cut short: read
    // or refused, never read outside the bytes (the sanitizer build checks).
    for (size_t at = 0; at < mo.size(); ++at) {
        std::string damaged = mo;
        damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
        CCatalogue other;
        if (other.Parse(damaged))
            other.FindPlural("%d gate", 3);
        EXPECT_FALSE(other.Parse(mo.substr(0, at))) << "cut at " << at;
        EXPECT_TRUE(other.Empty());
    }
}

TEST(Catalogue, DamagedFilesAreRefusedWhole)
{
    const std::string good = Bytes(kLocale + "de/LC_MESSAGES/tovrel.mo");
    ASSERT_GT(good.size(), 1000u);
    auto with = [&good](size_t at, uint32_t value) {
        std::string bytes = good;
        for (int k = 0; k < 4; ++k)
            bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xff);
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not a catalogue", "Tovrel settings\nlanguage=de\n"},
        {"another major revision", with(4, 0x00020000)},
        {"more messages than bytes", with(8, 0x7fffffff)},
        {"the table of texts past the end", with(12, static_cast<uint32_t>(good.size()))},
        {"the translations past the end", with(16, 0xfffffff0)},
        {"a text running past the end", with(28, 0xfffffff0)},
        {"a text placed past the end", with(32, static_cast<uint32_t>(good.size()))},
        {"cut in its last text", good.substr(0, good.size() - 2)},
    };
    for (const auto& c : cases) {
        CCatalogue catalogue;
        EXPECT_FALSE(catalogue.Parse(c.bytes)) << c.what;
        EXPECT_TRUE(catalogue.Empty()) << c.what;
        EXPECT_EQ(catalogue.Find("World Cup"), nullptr) << c.what;
    }
    CCatalogue catalogue;
    EXPECT_FALSE(catalogue.Load("/nonexistent/tovrel.mo"));
    ASSERT_TRUE(catalogue.Parse(good));
    EXPECT_STREQ(catalogue.Find("World Cup"), "Weltcup");
}

TEST(PluralRule, ReadsTheRulesCatalogesUseAndRefusesDamagedOnes)
{
    const struct {
        const char* rule;
        unsigned long n;
        bool readable;
        unsigned long value;
    } cases[] = {
        {"n != 1", 1, true, 0},
        {"n != 1", 0, true, 1},
        {"(n > 1)", 1, true, 0},
        {"(n > 1)", 2, true, 1},
        {"n==1 ? 0 : n==2 ? 1 : (n>2 && n<7) ? 2 : (n>6 && n<11) ? 3 : 4", 8, true, 3},
        {"n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2", 22, true, 1},
        {"n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2", 12, true, 2},
        {"!(n == 1)", 1, true, 0},
        {"0", 5, true, 0},
        {"n % 0", 5, false, 0},
        {"n ? 1", 5, false, 0},
        {"(n", 5, false, 0},
        {"n = 1", 1, false, 0},
        {"n | 1", 1, false, 0},
        {"", 1, false, 0},
        {"x", 1, false, 0},
        {"n != 1; extra", 1, false, 0},
    };
    for (const auto& c : cases) {
        unsigned long value = 99;
        EXPECT_EQ(tovrel::EvaluatePluralRule(c.rule, c.n, value), c.readable) << c.rule;
        if (c.readable) {
            EXPECT_EQ(value, c.value) << c.rule << " for " << c.n;
        }
    }
    // A rule nested past reason is refused, not followed down the stack.
    unsigned long value = 0;
    EXPECT_FALSE(tovrel::EvaluatePluralRule(std::string(100000, '(') + "n" + std::string(100000, ')'), 1, value));
    EXPECT_FALSE(tovrel::EvaluatePluralRule(std::string(100000, '!') + "n", 1, value));
}

TEST(FormatText, FillsTheValuesInWhereTheSentenceWantsThem)
{
    const struct {
        const char* pattern;
        std::vector<std::string> values;
        const char* shown;
    } cases[] = {
        {"Missed gate %d", {"7"}, "Missed gate 7"},
        {"Tor %d ausgelassen", {"7"}, "Tor 7 ausgelassen"},
        {"Season: race %d of %d", {"3", "10"}, "Season: race 3 of 10"},
        {"%2$s. von %1$s", {"10", "3"}, "3. von 10"},   // a language turns them round
        {"100%% %s", {"ŽAN"}, "100% ŽAN"},
        {"%s %s %s", {"a"}, "a  "},                     // a translation asking too much shows nothing more
        {"%3$s|%0$s|%9999999$s", {"a", "b"}, "||"},
        {"%n %x %", {"a"}, "%n %x %"},                  // no other conversion is one
        {"%s", {"%d %s"}, "%d %s"},                     // values are never read as patterns
        {"", {"a"}, ""},
    };
    for (const auto& c : cases) {
        std::string shown;
        switch (c.values.size()) {
        case 1: shown = tovrel::FormatText(c.pattern, {c.values[0]}); break;
        case 2: shown = tovrel::FormatText(c.pattern, {c.values[0], c.values[1]}); break;
        }
        EXPECT_EQ(shown, c.shown) << c.pattern;
    }
    EXPECT_EQ(tovrel::FormatText(nullptr, {"a"}), "");
}

} // namespace
