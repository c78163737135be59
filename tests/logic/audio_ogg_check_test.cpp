// The Ogg Vorbis check the music passes before the mixer sees it: a track
// made by the build's encoder passes, and each kind of damage is refused for
// its own reason. Pages are edited here and their checksums made right
// again, so a check that trusted the checksum alone would let them through.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Driver.h"
#include "audio/OggCheck.h"

namespace {

using oggcheck::Verdict;
using tovrel::test::TempDir;

// Ogg's checksum, written out here apart from the game's.
uint32_t Crc(const std::string& page)
{
    uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        crc ^= static_cast<uint32_t>(static_cast<unsigned char>(i >= 22 && i < 26 ? 0 : page[i])) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

struct Pages {
    std::vector<std::string> pages;

    explicit Pages(const std::string& file)
    {
        std::size_t at = 0;
        while (at + 27 <= file.size()) {
            const unsigned segments = static_cast<unsigned char>(file[at + 26]);
            std::size_t length = 27 + segments;
            for (unsigned s = 0; s < segments; ++s)
                length += static_cast<unsigned char>(file[at + 27 + s]);
            pages.push_back(file.substr(at, length));
            at += length;
        }
    }

    // The file again, every page's checksum recomputed.
    std::string File() const
    {
        std::string out;
        for (std::string page : pages) {
            const uint32_t crc = Crc(page);
            for (int i = 0; i < 4; ++i)
                page[22 + i] = static_cast<char>(crc >> (8 * i));
            out += page;
        }
        return out;
    }
};

Verdict Check(const std::string& bytes)
{
    return oggcheck::CheckOgg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

class OggCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        tovrel::test::WriteOgg(m_temp.File("good.ogg"), 1500);
        m_good = tovrel::test::ReadBytes(m_temp.File("good.ogg"));
        ASSERT_FALSE(m_good.empty());
    }

    TempDir m_temp;
    std::string m_good;
};

TEST_F(OggCheck, AnEncodedTrackPassesAndIsReadWhole)
{
    EXPECT_EQ(Check(m_good), Verdict::Ok);
    EXPECT_EQ(Check(Pages(m_good).File()), Verdict::Ok) << "recomputing the checksums changes nothing";
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(oggcheck::ReadCheckedOgg(m_temp.File("good.ogg"), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), m_good);
    EXPECT_FALSE(oggcheck::ReadCheckedOgg(m_temp.File("missing.ogg"), bytes));
    EXPECT_TRUE(bytes.empty());
}

TEST_F(OggCheck, EachDamageIsRefusedForItsReason)
{
    const Pages pages(m_good);
    ASSERT_GE(pages.pages.size(), 3u);
    ASSERT_EQ(pages.pages[0].size(), 58u) << "the identification header alone on the first page";
    ASSERT_EQ(pages.pages[2][5] & 0x01, 0) << "the comment and setup headers end on the second page";
    // The identification header's fields, counted from the start of the file.
    constexpr std::size_t kChannels = 28 + 11;
    constexpr std::size_t kRate = 28 + 12;
    constexpr std::size_t kBlocks = 28 + 28;

    auto edited = [&](const std::function<void(Pages&)>& edit) {
        Pages copy = pages;
        edit(copy);
        return copy.File();
    };
    std::string flipped = m_good;
    flipped[flipped.size() - 10] ^= 0x01;
    tovrel::test::WriteWav(m_temp.File("tone.wav"), 100);
    const std::string wav = tovrel::test::ReadBytes(m_temp.File("tone.wav"));

    const struct {
        const char* what;
        std::string bytes;
        Verdict verdict;
    } cases[] = {
        {"empty", "", Verdict::NotOgg},
        {"a WAV", wav, Verdict::NotOgg},
        {"cut inside a page", m_good.substr(0, m_good.size() - 5), Verdict::PageOverrun},
        {"cut inside a header", m_good.substr(0, 30), Verdict::PageOverrun},
        {"one bit flipped", flipped, Verdict::BadCrc},
        {"bytes after the last page", m_good + "OggS", Verdict::BadPage},
        {"an unknown version", edited([](Pages& p) { p.pages[1][4] = 1; }), Verdict::BadPage},
        {"a page left out", edited([](Pages& p) { p.pages.erase(p.pages.begin() + 1); }), Verdict::BadStream},
        {"a second stream's page",
         edited([](Pages& p) { p.pages[p.pages.size() - 1][14] ^= 0x55; }), Verdict::BadStream},
        {"no last page", edited([](Pages& p) { p.pages.back()[5] &= ~0x04; }), Verdict::BadStream},
        {"a second first page", edited([](Pages& p) { p.pages[1][5] |= 0x02; }), Verdict::BadStream},
        {"a wrong continued flag", edited([](Pages& p) { p.pages.back()[5] ^= 0x01; }), Verdict::BadStream},
        {"not Vorbis", edited([](Pages& p) { p.pages[0][28 + 1] = 'V'; }), Verdict::NotVorbis},
        {"mono", edited([](Pages& p) { p.pages[0][kChannels] = 1; }), Verdict::BadFormat},
        {"rate zero", edited([](Pages& p) { p.pages[0].replace(kRate, 4, std::string(4, '\0')); }),
         Verdict::BadFormat},
        {"rate absurd", edited([](Pages& p) { p.pages[0][kRate + 3] = 0x7f; }), Verdict::BadFormat},
        {"short block longer than the long", edited([](Pages& p) { p.pages[0][kBlocks] = 0x8b; }),
         Verdict::BadFormat},
        {"headers only", edited([](Pages& p) {
             p.pages.resize(2);
             p.pages.back()[5] |= 0x04;
         }),
         Verdict::NoAudio},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Check(c.bytes), c.verdict) << c.what << ": " << oggcheck::VerdictName(Check(c.bytes));
}

// The mixer loops a track by seeking back to its start: a track of a few
// samples would have it seek hundreds of times for every buffer. Tracks
// shorter than a second are refused; a second or more plays.
TEST_F(OggCheck, TracksShorterThanASecondAreRefused)
{
    const struct {
        int milliseconds;
        Verdict verdict;
    } cases[] = {
        {1, Verdict::TooShort},    // 22 samples
        {999, Verdict::TooShort},  // 23 samples short of a second at 22050 Hz
        {1000, Verdict::Ok},
        {1500, Verdict::Ok},
    };
    for (const auto& c : cases) {
        const std::string path = m_temp.File("track" + std::to_string(c.milliseconds) + ".ogg");
        tovrel::test::WriteOgg(path, c.milliseconds);
        const Verdict verdict = Check(tovrel::test::ReadBytes(path));
        EXPECT_EQ(verdict, c.verdict) << c.milliseconds << " ms: " << oggcheck::VerdictName(verdict);
        std::vector<unsigned char> bytes;
        EXPECT_EQ(oggcheck::ReadCheckedOgg(path, bytes), c.verdict == Verdict::Ok) << c.milliseconds << " ms";
    }
}

TEST_F(OggCheck, OversizedFilesAreNotRead)
{
    std::string big = m_good;
    big.resize(oggcheck::kMaxOggBytes + 1, '\0');
    EXPECT_EQ(Check(big), Verdict::TooLarge);
    tovrel::test::WriteBytes(m_temp.File("big.ogg"), big);
    std::vector<unsigned char> bytes;
    EXPECT_FALSE(oggcheck::ReadCheckedOgg(m_temp.File("big.ogg"), bytes));
}

} // namespace
