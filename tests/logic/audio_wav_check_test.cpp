// The WAV check made before the mixer sees a file: well-formed files pass,
// each kind of damage the mixer's readers mishandle is refused, and what the
// mixer is given is a plain copy of the format and the samples alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "Driver.h"
#include "WavBytes.h"
#include "audio/WavCheck.h"

namespace {

using wavcheck::CheckWav;
using wavcheck::Verdict;
using namespace tovrel::test::wav;

Verdict Check(const std::string& bytes)
{
    return CheckWav(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

struct Case {
    const char* what;
    std::string bytes;
    Verdict verdict;
};

// A failing case is named by what it is, not dumped as bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class WavCheckCases : public ::testing::TestWithParam<Case> {};

// The plain copy as a string; empty when the file is refused.
std::string Plain(const std::string& bytes)
{
    std::vector<unsigned char> plain;
    wavcheck::PlainWav(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), plain);
    return std::string(plain.begin(), plain.end());
}

TEST_P(WavCheckCases, Verdict)
{
    EXPECT_EQ(Check(GetParam().bytes), GetParam().verdict) << GetParam().what << ": got "
                                                           << wavcheck::VerdictName(Check(GetParam().bytes));
    EXPECT_EQ(Plain(GetParam().bytes).empty(), GetParam().verdict != Verdict::Ok) << GetParam().what;
}

Fmt With(uint32_t channels, uint32_t rate, uint32_t bits)
{
    Fmt f;
    f.channels = channels;
    f.rate = rate;
    f.bits = bits;
    return f;
}

std::string Cut(const std::string& bytes, size_t keep) { return bytes.substr(0, keep); }

std::string WithRiffSize(std::string bytes, uint32_t size)
{
    std::string field;
    Put32(field, size);
    bytes.replace(4, 4, field);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    WellFormed, WavCheckCases,
    ::testing::Values(
        Case{"plain 16-bit stereo", Wav(), Verdict::Ok},
        Case{"8-bit mono, odd data at the end without padding",
             Riff(Chunk("fmt ", FmtBody(With(1, 11025, 8))) + Chunk("data", std::string(101, '\x80'), false)),
             Verdict::Ok},
        Case{"odd data at the end with padding",
             Riff(Chunk("fmt ", FmtBody(With(1, 11025, 8))) + Chunk("data", std::string(101, '\x80'))), Verdict::Ok},
        Case{"24-bit 6 channels at 48000", Wav("", "", With(6, 48000, 24)), Verdict::Ok}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

INSTANTIATE_TEST_SUITE_P(
    Damaged, WavCheckCases,
    ::testing::Values(
        Case{"empty", "", Verdict::NotRiff},
        Case{"text", "this is not a sound at all, only some words", Verdict::NotRiff},
        Case{"RIFF of another kind", std::string("RIFF\x04\0\0\0AVI ", 12), Verdict::NotRiff},
        Case{"RIFF size beyond the file", WithRiffSize(Wav(), 1u << 30), Verdict::NotRiff},
        Case{"cut in the middle of the samples", WithRiffSize(Cut(Wav(), 100), 92), Verdict::ChunkOverrun},
        Case{"cut inside a chunk header", WithRiffSize(Cut(Wav(), 40), 32), Verdict::ChunkOverrun},
        Case{"a chunk size of 4 GB", Wav(std::string("big ") + "\xff\xff\xff\xff"), Verdict::ChunkOverrun},
        Case{"an unpadded odd chunk in the middle", Wav(Chunk("junk", "abc", false)), Verdict::OddChunk},
        Case{"no format", Riff(Chunk("data", Samples())), Verdict::NoFormat},
        Case{"format after the samples", Riff(Chunk("data", Samples()) + Chunk("fmt ", FmtBody(Fmt()))),
             Verdict::NoFormat},
        Case{"two formats", Wav(Chunk("fmt ", FmtBody(Fmt()))), Verdict::NoFormat},
        Case{"format chunk too short", Riff(Chunk("fmt ", FmtBody(Fmt()).substr(0, 14)) + Chunk("data", Samples())),
             Verdict::BadFormat},
        Case{"not PCM", Wav("", "", [] { Fmt f; f.tag = 0x11; return f; }()), Verdict::BadFormat},
        Case{"rate 0", Wav("", "", With(2, 0, 16)), Verdict::BadFormat},
        Case{"rate 3 GHz", Wav("", "", With(2, 3000000000u, 16)), Verdict::BadFormat},
        Case{"no channels", Wav("", "", With(0, 22050, 16)), Verdict::BadFormat},
        Case{"65535 channels", Wav("", "", With(65535, 22050, 16)), Verdict::BadFormat},
        Case{"12 bits", Wav("", "", With(2, 22050, 12)), Verdict::BadFormat},
        Case{"block size not the frame size", Wav("", "", [] { Fmt f; f.blockAlign = 3; return f; }()),
             Verdict::BadFormat},
        Case{"byte rate that does not match", Wav("", "", [] { Fmt f; f.byteRate = 1; return f; }()),
             Verdict::BadFormat},
        Case{"no samples", Riff(Chunk("fmt ", FmtBody(Fmt()))), Verdict::NoData},
        Case{"less than one frame", Riff(Chunk("fmt ", FmtBody(Fmt())) + Chunk("data", "ab")), Verdict::NoData},
        Case{"two sample chunks", Wav("", Chunk("data", Samples())), Verdict::NoData}),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

// Every prefix of a good file, its RIFF size made to agree, is refused: the
// walk meets each cut chunk. Each prefix sits in a buffer of exactly its
// size, so a read past the end shows under the address sanitizer.
TEST(WavCheck, EveryCutOfAGoodFileIsRefused)
{
    const std::string good = Wav(Smpl(1, 1, 1, 2) + List(Text("INAM", "ab") + Text("IART", "c")));
    ASSERT_EQ(Check(good), Verdict::Ok);
    for (size_t keep = 0; keep < good.size(); ++keep) {
        const std::string cut = keep >= 12 ? WithRiffSize(good.substr(0, keep), static_cast<uint32_t>(keep - 8))
                                           : good.substr(0, keep);
        std::vector<unsigned char> exact(cut.begin(), cut.end());
        EXPECT_NE(CheckWav(exact.data(), exact.size()), Verdict::Ok) << "cut at " << keep;
    }
}

// Chunks no sound of the game needs never reach the mixer, whatever they
// hold: the plain copy is the same file without them. The mixer's tag
// reader takes each tag's length from wherever the tag starts, so a tag
// behind one whose size is not a multiple of four (list offsets 16, 18, 18
// and 17 below) would be read from a misaligned address.
struct Extras {
    const char* what;
    std::string before, after;  // around the samples
};

void PrintTo(const Extras& e, std::ostream* out) { *out << e.what; }

class WavExtras : public ::testing::TestWithParam<Extras> {};

TEST_P(WavExtras, AreLeftOutOfThePlainCopy)
{
    const std::string file = Wav(GetParam().before, GetParam().after);
    EXPECT_EQ(Check(file), Verdict::Ok) << wavcheck::VerdictName(Check(file));
    EXPECT_EQ(Plain(file), Wav());
}

INSTANTIATE_TEST_SUITE_P(
    TagLayouts, WavExtras,
    ::testing::Values(
        Extras{"tags on 4-byte boundaries", List(Text("INAM", "abc") + Text("IART", "Tov")), ""},
        Extras{"second tag off the 4-byte boundary", List(Text("INAM", "Gate!") + Text("IART", "Tovrel")), ""},
        Extras{"odd-sized tag with its padding byte", List(Text("INAM", "Gate") + Text("IART", "Tovrel")), ""},
        Extras{"odd-sized tag without its padding byte", "",
               List(Chunk("INAM", std::string("Gate\0", 5), false) + Text("IART", "Tovrel"))},
        Extras{"tag running past the list", List(std::string("INAM\x40\0\0\0abcd", 12)), ""},
        Extras{"tag text without its end", "", List(Text("INAM", "Tovrel theme", false))},
        Extras{"tag name hidden in other text", List(Text("ICMT", "abINAM")), ""},
        Extras{"a list that is not INFO", Chunk("LIST", "adtlxxxx"), ""}),
    [](const ::testing::TestParamInfo<Extras>& info) { return "case" + std::to_string(info.index); });

INSTANTIATE_TEST_SUITE_P(
    OtherChunks, WavExtras,
    ::testing::Values(
        Extras{"unknown chunks", Chunk("junk", std::string(6, 'j')), Chunk("cue ", std::string(4, 'c'))},
        Extras{"an empty chunk", Chunk("junk", ""), ""},
        Extras{"a loop inside the samples", Smpl(1, 1, 10, 99), ""},
        Extras{"a sampler counting more loops than it holds", Smpl(100000, 1), ""},
        Extras{"a loop ending past the samples", "", Smpl(1, 1, 0, 100)},
        Extras{"two sampler chunks", Smpl(0, 0) + Smpl(0, 0), ""},
        Extras{"an ID3 block", "", Chunk("id3 ", std::string("ID3\x03\0\0\0\0\0\0", 10))}),
    [](const ::testing::TestParamInfo<Extras>& info) { return "case" + std::to_string(info.index); });

// The plain copy keeps the format's PCM fields and every sample byte, in
// the one layout the mixer is given.
TEST(WavCheck, PlainCopyKeepsFormatAndSamples)
{
    const Fmt mono8 = With(1, 11025, 8);
    const std::string odd(101, '\x80');
    const struct {
        const char* what;
        std::string file, plain;
    } cases[] = {
        {"a plain file is copied as it is", Wav(), Wav()},
        {"the format's extension size is dropped", Riff(Chunk("fmt ", FmtBody(Fmt()) + std::string(2, '\0')) +
                                                        Chunk("data", Samples())),
         Wav()},
        {"odd samples gain their padding byte", Riff(Chunk("fmt ", FmtBody(mono8)) + Chunk("data", odd, false)),
         Riff(Chunk("fmt ", FmtBody(mono8)) + Chunk("data", odd))},
        {"samples past a short RIFF size", WithRiffSize(Wav(Chunk("junk", "ab")), 30), Wav()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Plain(c.file), c.plain) << c.what;
}

// What the game reads from a path: the plain copy of a file that passes,
// nothing for one that is refused or missing. The tagged fuzz seed carries
// a second tag off the 4-byte boundary; the mixer must not see it.
TEST(WavCheck, ReadGivesThePlainCopyOrNothing)
{
    const std::string seed = std::string(TOVREL_SOURCE_DIR) + "/tests/fuzz/seeds/wav/tagged.wav";
    const std::string tagged = tovrel::test::ReadBytes(seed);
    ASSERT_NE(tagged.find("LIST"), std::string::npos);
    ASSERT_EQ(tagged.compare(36, 4, "data"), 0);
    const std::string taggedPlain = WithRiffSize(tagged.substr(0, 44 + 128), 36 + 128);

    tovrel::test::TempDir dir;
    tovrel::test::WriteBytes(dir.File("damaged.wav"), Wav("", "", With(2, 0, 16)));
    const struct {
        std::string path;
        bool ok;
        std::string bytes;
    } cases[] = {
        {seed, true, taggedPlain},
        {dir.File("damaged.wav"), false, ""},
        {dir.File("missing.wav"), false, ""},
    };
    for (const auto& c : cases) {
        std::vector<unsigned char> bytes(1, 'x');
        EXPECT_EQ(wavcheck::ReadCheckedWav(c.path, bytes), c.ok) << c.path;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes) << c.path;
    }
}

} // namespace
