// Text is UTF-8: characters are read whole, a malformed byte is one byte
// of nothing, and a name is cut, shortened and counted by its characters.
// A name typed with letters beyond A-Z goes through a best-time table, a
// run file and settings.ini and comes back the same (the season file is in
// modes_season_file_test).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Driver.h"
#include "files/Settings.h"
#include "files/Utf8.h"
#include "modes/RunFile.h"
#include "modes/TimeRun.h"

namespace {

const std::string kName = "ŽAN ČERNE-STRAß É";  // 17 characters, 21 bytes

TEST(Utf8, CharactersAreReadWholeAndMalformedBytesAlone)
{
    const struct {
        std::string text;
        std::vector<uint32_t> codes;  // 0xFFFFFFFF: a malformed byte skipped
    } cases[] = {
        {"Aé", {'A', 0xE9}},
        {"čšž", {0x10D, 0x161, 0x17E}},
        {"„€“", {0x201E, 0x20AC, 0x201C}},
        {"\xF0\x9F\x8F\x82", {0x1F3C2}},
        {"\x80" "A", {0xFFFFFFFF, 'A'}},                // a stray continuation byte
        {"\xC3", {0xFFFFFFFF}},                         // cut short at the end
        {"\xC3" "A", {0xFFFFFFFF, 'A'}},                // cut short before another character
        {"\xC0\xAF", {0xFFFFFFFF, 0xFFFFFFFF}},         // overlong
        {"\xED\xA0\x80", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},  // a surrogate
        {"\xF4\x90\x80\x80", {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}},  // past U+10FFFF
        {"\xFF", {0xFFFFFFFF}},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> codes;
        for (const char* p = c.text.c_str(); *p;) {
            uint32_t code = 0;
            codes.push_back(tovrel::NextCharacter(p, code) ? code : 0xFFFFFFFF);
        }
        EXPECT_EQ(codes, c.codes) << c.text;
        EXPECT_EQ(tovrel::CharacterCount(c.text), c.codes.size()) << c.text;
        EXPECT_EQ(tovrel::WellFormed(c.text), std::find(c.codes.begin(), c.codes.end(), 0xFFFFFFFF) == c.codes.end())
            << c.text;
    }
    for (uint32_t code : {0x41u, 0xE9u, 0x17Eu, 0x20ACu, 0x1F3C2u}) {
        const std::string bytes = tovrel::EncodeCharacter(code);
        const char* p = bytes.c_str();
        uint32_t back = 0;
        EXPECT_TRUE(tovrel::NextCharacter(p, back));
        EXPECT_EQ(back, code);
        EXPECT_EQ(*p, '\0');
    }
}

TEST(Utf8, NamesAreShortenedAndCutByCharacters)
{
    std::string name = kName;
    EXPECT_EQ(tovrel::CharacterCount(name), 17u);
    tovrel::DropLastCharacter(name);
    EXPECT_EQ(name, "ŽAN ČERNE-STRAß ");
    name = "Aß";
    tovrel::DropLastCharacter(name);
    EXPECT_EQ(name, "A");
    name = "A\x80";  // a stray byte goes alone
    tovrel::DropLastCharacter(name);
    EXPECT_EQ(name, "A");
    name.clear();
    tovrel::DropLastCharacter(name);
    EXPECT_EQ(name, "");

    EXPECT_EQ(tovrel::FirstCharacters(kName, 5), "ŽAN Č");
    EXPECT_EQ(tovrel::FirstCharacters(kName, 99), kName);
    EXPECT_EQ(tovrel::FirstCharacters("ééé", 0), "");

    // Names are typed in capitals.
    const struct {
        uint32_t small, capital;
    } letters[] = {{'a', 'A'}, {0xE9, 0xC9}, {0xFF, 0x178}, {0x10D, 0x10C}, {0x161, 0x160}, {0x17E, 0x17D},
                   {0x142, 0x141}, {0x153, 0x152}, {0xDF, 0xDF}, {0xC9, 0xC9}, {'1', '1'}};
    for (const auto& l : letters)
        EXPECT_EQ(tovrel::CapitalOf(l.small), l.capital) << std::hex << l.small;
}

TEST(NamesBeyondAscii, GoThroughTableRunFileAndSettingsUnchanged)
{
    tovrel::test::TempDir dir;

    // A best-time table, with the longest name a field takes.
    const std::string longest = "ČŠŽ ÄÖÜß ÉÈÊËÀ ÑÇÅØŁ ŒĞİŞ";  // 25 characters, 46 bytes
    ASSERT_EQ(tovrel::CharacterCount(longest), 25u);
    CTimeRun table;
    table.m_entries[1].m_name = kName;
    table.m_entries[1].m_time = 61234;
    table.m_entries[2].m_name = longest;
    table.m_entries[2].m_time = 62000;
    ASSERT_TRUE(WriteRecordFile(dir.File("wengen.rec"), table));
    CTimeRun back;
    ASSERT_TRUE(ReadRecordFile(dir.File("wengen.rec"), back));
    EXPECT_EQ(back.m_entries[1].m_name, kName);
    EXPECT_EQ(back.m_entries[2].m_name, longest) << "25 characters are not 25 bytes";

    // A run file made from that row.
    SharedRun run;
    run.player = RunPlayerName(kName);
    EXPECT_EQ(run.player, kName);
    run.venue = "wengen";
    run.run.course = 0x1234;
    run.run.finishTime = 61234;
    run.run.inputs = std::string(300, '0');
    ASSERT_TRUE(WriteRunFile(dir.File("a.run"), run));
    SharedRun read;
    std::string why;
    ASSERT_TRUE(ReadRunFile(dir.File("a.run"), read, why)) << why;
    EXPECT_EQ(read.player, kName);
    EXPECT_EQ(RunPlayerName(longest + "X"), longest) << "cut at 25 characters, never inside one";

    // The names the fields remember.
    GameSettings settings;
    settings.timeRunName = kName;
    settings.singleRaceNames[0] = longest;
    ASSERT_TRUE(WriteSettings(dir.File("settings.ini"), settings));
    GameSettings kept;
    ASSERT_TRUE(ReadSettings(dir.File("settings.ini"), kept));
    EXPECT_EQ(kept.timeRunName, kName);
    EXPECT_EQ(kept.singleRaceNames[0], longest);
    // What no field can type is a damaged file, as before.
    tovrel::test::WriteBytes(dir.File("bad.ini"), "time_run_name=ANNA \xC3\n");
    EXPECT_FALSE(ReadSettings(dir.File("bad.ini"), kept));
    tovrel::test::WriteBytes(dir.File("bad.ini"), "time_run_name=ANNA €\n");
    EXPECT_FALSE(ReadSettings(dir.File("bad.ini"), kept));
}

TEST(NamesBeyondAscii, TheLanguageSettingIsKeptAndAnUnknownOneIsTheDesktops)
{
    tovrel::test::TempDir dir;
    GameSettings settings;
    EXPECT_EQ(settings.language, "");
    settings.language = "sl";
    ASSERT_TRUE(WriteSettings(dir.File("settings.ini"), settings));
    GameSettings kept;
    ASSERT_TRUE(ReadSettings(dir.File("settings.ini"), kept));
    EXPECT_EQ(kept.language, "sl");

    tovrel::test::WriteBytes(dir.File("settings.ini"), "language=tlh\nmusic_volume=3\n");
    kept = GameSettings();
    ASSERT_TRUE(ReadSettings(dir.File("settings.ini"), kept)) << "one unknown value is that setting lost";
    EXPECT_EQ(kept.language, "");
    EXPECT_EQ(kept.musicVolume, 3);
}

} // namespace
