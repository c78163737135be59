// The WAV check made before the mixer sees a file: well-formed files pass,
// and each kind of damage the mixer's readers mishandle is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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

class WavCheckCases : public ::testing::TestWithParam<Case> {};

TEST_P(WavCheckCases, Verdict)
{
    EXPECT_EQ(Check(GetParam().bytes), GetParam().verdict) << GetParam().what << ": got "
                                                           << wavcheck::VerdictName(Check(GetParam().bytes));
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
        Case{"unknown chunks are skipped", Wav(Chunk("junk", std::string(6, 'j')), Chunk("cue ", std::string(4, 'c'))),
             Verdict::Ok},
        Case{"a sampler chunk with a loop inside the samples", Wav(Smpl(1, 1, 10, 99)), Verdict::Ok},
        Case{"a sampler chunk after the samples", Wav("", Smpl(2, 2, 0, 0)), Verdict::Ok},
        Case{"a tag list", Wav(List(Text("INAM", "Tovrel theme") + Text("IART", "Tovrel"))), Verdict::Ok},
        Case{"a list that is not INFO", Wav(Chunk("LIST", "adtlxxxx")), Verdict::Ok},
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
        Case{"an empty chunk", Wav(Chunk("junk", "")), Verdict::OddChunk},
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
        Case{"two sample chunks", Wav("", Chunk("data", Samples())), Verdict::NoData},
        Case{"sampler counting more loops than it holds", Wav(Smpl(100000, 1)), Verdict::BadSampler},
        Case{"sampler shorter than its header", Wav(Chunk("smpl", std::string(20, '\0'))), Verdict::BadSampler},
        Case{"loop ending past the samples", Wav(Smpl(1, 1, 0, 100)), Verdict::BadSampler},
        Case{"loop ending before it starts", Wav(Smpl(1, 1, 60, 50)), Verdict::BadSampler},
        Case{"two sampler chunks", Wav(Smpl(0, 0) + Smpl(0, 0)), Verdict::BadSampler},
        Case{"list shorter than its type", Wav(Chunk("LIST", "IN")), Verdict::BadList},
        Case{"tag text without its end", Wav(List(Text("INAM", "Tovrel theme", false))), Verdict::BadList},
        Case{"tag length beyond the list", Wav(List(std::string("INAM\x40\0\0\0abcd", 12))), Verdict::BadList},
        Case{"tag name at the very end", Wav(List(Text("ISFT", "x") + "INAM")), Verdict::BadList},
        Case{"tag name hidden in other text, its length past the end", Wav(List(Text("ICMT", "abINAM"))),
             Verdict::BadList},
        Case{"tag name hidden in other text, harmless", Wav(List(Text("ICMT", std::string("abINAM\x02\0\0\0xy", 12)))),
             Verdict::Ok},
        Case{"an ID3 block", Wav("", Chunk("id3 ", std::string("ID3\x03\0\0\0\0\0\0", 10))), Verdict::BadList}),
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

} // namespace
