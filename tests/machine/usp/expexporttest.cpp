// The EXP export: record bytes, splitting and carrying of sub-0.1 mm moves,
// the record stream built from a stitch snapshot, the tie-off and file names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "pari/creadparamset.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cobj2bytestream.h"
#include "support/tracecapture.h"
#include "usp/cswcexpgenerator.h"
#include "usp/uspparamids.h"
#include "testlevels.h"
#include "uspfixture.h"

namespace usp_tests {

using USP::CSwcExpGenerator;

namespace expexporttest {

using Bytes = std::vector<int>;

Bytes bytesOf(const std::string& text) {
    Bytes bytes;
    for (char c : text) bytes.push_back(static_cast<unsigned char>(c));
    return bytes;
}

struct Stitch {
    int32_t x;
    int32_t y;
    bool skip = false;
};
using Segment = std::vector<Stitch>;

// A snapshot pattern: its type (0: none) and segments.
struct Pattern {
    int32_t type;
    std::vector<Segment> segments;
};

void fill(MSBI::CSewCombinationStitches& snapshot, const std::vector<Pattern>& patterns) {
    snapshot.setName("12Seam");
    uint16_t key = 0;
    for (const Pattern& p : patterns) {
        PARI::CReadParamSet parameters;
        if (p.type != 0) parameters.addParameter(usptest::makeLongParameter(USP::SEW_PATTERN_TYPE, p.type, 0, 1000));
        MSBI::CSewPatternStitches* pattern = snapshot.addPattern(key++, 1, &parameters);
        uint16_t segmentKey = 0;
        for (const Segment& s : p.segments) {
            MSBI::CSewSegmentStitches* segment = pattern->addSegment(segmentKey++);
            for (const Stitch& st : s) segment->addStitch(st.x, st.y, 0, 0, st.skip, true);
        }
    }
}

struct Export {
    CSwcExpGenerator multi;
    CSwcExpGenerator mono;
    bool colourChanged = false;
};

void run(Export& out, const std::vector<Pattern>& patterns, int32_t combinationRepeats = 1) {
    MSBI::CSewCombinationStitches snapshot;
    fill(snapshot, patterns);
    out.multi.clear();
    out.mono.clear();
    out.colourChanged = CSwcExpGenerator::generate(snapshot, combinationRepeats, 1, out.multi, out.mono, true);
}

const Bytes kEnd{0x80, 0x81};

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace expexporttest

using namespace expexporttest;

TEST(ExpGenerator, RecordsCarryRemaindersAndSplitLongMoves) {
    CSwcExpGenerator generator;
    generator.addStitch(250, 130);
    EXPECT_EQ(bytesOf(generator.getBytes()), (Bytes{0x02, 0xFF}));
    EXPECT_EQ(generator.getRemainderX(), 50);
    EXPECT_EQ(generator.getRemainderY(), -30);
    generator.addStitch(50, 30);
    EXPECT_EQ(bytesOf(generator.getBytes()), (Bytes{0x02, 0xFF, 0x01, 0x00}));

    struct Case {
        const char* name;
        void (CSwcExpGenerator::*add)(int32_t, int32_t);
        int32_t dx, dy;
        Bytes bytes;
    };
    const Case cases[] = {
        {"three records", &CSwcExpGenerator::addStitch, 30000, 0, {0x64, 0x00, 0x64, 0x00, 0x64, 0x00}},
        {"longest record", &CSwcExpGenerator::addStitch, 12700, -12700, {0x7F, 0x7F}},
        {"shortest record", &CSwcExpGenerator::addStitch, -12700, 12700, {0x81, 0x81}},
        {"jump", &CSwcExpGenerator::addJump, 0, 0, {0x80, 0x02, 0x00, 0x00}},
        {"split jump", &CSwcExpGenerator::addJump, 0, -25400, {0x80, 0x02, 0x00, 0x7F, 0x80, 0x02, 0x00, 0x7F}},
        // 12701 needs two records of 6350 (the odd micrometre is dropped); the
        // second takes the 50 µm the first carried.
        {"uneven split", &CSwcExpGenerator::addStitch, 12701, 0, {0x3F, 0x00, 0x40, 0x00}},
    };
    for (const Case& c : cases) {
        generator.clear();
        (generator.*c.add)(c.dx, c.dy);
        EXPECT_EQ(bytesOf(generator.getBytes()), c.bytes) << c.name;
    }
    generator.clear();
    generator.addColorChange();
    generator.addEnd();
    EXPECT_EQ(bytesOf(generator.getBytes()), (Bytes{0x80, 0x01, 0, 0, 0, 0, 0x80, 0x81}));

    // No move byte is ever 0x80, whatever the move.
    generator.clear();
    for (int32_t d = -40000; d <= 40000; d += 137) generator.addStitch(d, -d);
    for (size_t i = 0; i < generator.getBytes().size(); ++i)
        ASSERT_NE(static_cast<unsigned char>(generator.getBytes()[i]), 0x80) << i;
}

TEST(ExpGenerator, WritesExactlyItsBytes) {
    CSwcExpGenerator generator;
    generator.addStitch(250, 130);
    generator.addJump(100, 100);
    generator.addEnd();
    std::string written;
    {
        SERI::CBinaryBufferWriter writer(&written, nullptr, 0x7FFFFFFF);
        SERI::CObj2ByteStream streamer(&writer, nullptr);
        generator.write(streamer);
        writer.flush();
    }
    EXPECT_EQ(written, generator.getBytes());
}

TEST(ExpGenerator, FileNamesByModeAndTitle) {
    struct Case {
        int32_t mode;
        bool dedicated;
        const char* title;
        const char* defaultName;
        const char* name;
    };
    const Case cases[] = {
        {1, false, "12Seam", "Sew-Stitch-Monochrome", "Sew-Stitch-Monochrome"},
        {1, true, "12Seam", "Sew-Stitch-Monochrome", "Seam.exp"},
        {1, true, "AB", "Sew-Stitch-Monochrome", "AB__AB.exp"},
        {1, true, "02Zigzag", "Sew-Stitch-Monochrome", "Zigzag.exp"},
        {2, true, "12Seam", "Sew-Stitch-Monochrome", "12Seam__Sew-Stitch-Monochrome.exp"},
        {3, true, "12Seam", "Sew-Stitch-Multi-Color", "12Seam__Sew-Stitch-Multi-Color.exp"},
        {2, false, "12Seam", "Sew-Stitch-Multi-Color", "Sew-Stitch-Multi-Color"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSwcExpGenerator::fileName(c.mode, c.dedicated, c.title, c.defaultName), c.name) << c.title;
    std::string name;
    CSwcExpGenerator::getMultiColorName(name);
    EXPECT_EQ(name, "Sew-Stitch-Multi-Color");
}

TEST(ExpGenerator, EachRecordCarriesTheStepOfThePreviousStitch) {
    testsupport::TraceCapture capture;
    Export e;
    // The first stitch's step is dropped (a zero record), the last step is
    // never written; a stroke of 1 mm forward sets the tie-off (angle 180:
    // right and back, 0.6 mm left, right and forward, in place).
    run(e, {{4, {{{0, 0}, {0, 1000}, {0, 1000}, {0, 0}}}}});
    EXPECT_FALSE(e.colourChanged);
    const Bytes expected =
        concat({{0x00, 0x00, 0x00, 0xF6, 0x00, 0xF6}, {0x03, 0x03, 0xFA, 0x00, 0x03, 0xFD, 0x00, 0x00}, kEnd});
    EXPECT_EQ(bytesOf(e.mono.getBytes()), expected);
    EXPECT_EQ(e.multi.getBytes(), e.mono.getBytes());
    EXPECT_FALSE(capture.contains("could not add securing stitches"));

    // Fewer than three records: zero stitches make up the difference.
    run(e, {{4, {{{0, 0}, {2000, 0}}}}});
    EXPECT_EQ(bytesOf(e.mono.getBytes()), concat({{0, 0, 0, 0, 0, 0}, kEnd}));

    // A second export gives the same file: nothing is carried over.
    run(e, {{4, {{{0, 0}, {0, 1000}, {0, 1000}, {0, 0}}}}});
    EXPECT_EQ(bytesOf(e.mono.getBytes()), expected);
}

TEST(ExpGenerator, NewSegmentsGetColourChangesInTheMultiColourFileOnly) {
    Export e;
    run(e, {{4, {{{0, 0}, {500, 500}}, {{0, 0}, {-500, 500}, {0, 0}}}}});
    EXPECT_TRUE(e.colourChanged);
    // Segment 1's first stitch only adds to the pending move (500, 500); the
    // colour change follows the segment's first record.
    const Bytes mono = bytesOf(e.mono.getBytes());
    const Bytes multi = bytesOf(e.multi.getBytes());
    ASSERT_GE(multi.size(), 12u);
    EXPECT_EQ(Bytes(multi.begin(), multi.begin() + 12),
              (Bytes{0x00, 0x00, 0x05, 0xFB, 0x80, 0x01, 0, 0, 0, 0, 0xFB, 0xFB}));
    EXPECT_EQ(Bytes(mono.begin(), mono.begin() + 6), (Bytes{0x00, 0x00, 0x05, 0xFB, 0xFB, 0xFB}));
    EXPECT_EQ(multi.size(), mono.size() + 6);
}

TEST(ExpGenerator, SkipsAndConnectingStitchesBecomeJumps) {
    Export e;
    run(e, {{4, {{{0, 0}, {100, 0, true}, {200, 0}, {300, 0}}}},
            {44, {{{0, 0}, {0, 4000}, {0, 0}}}},
            {4, {{{0, 0}, {0, 0}}}},
            {44, {{{0, 0}, {0, 9000}, {0, 0}}}}});
    const Bytes mono = bytesOf(e.mono.getBytes());
    // The skip stitch's move (100, 0) is written as a jump.
    EXPECT_EQ(Bytes(mono.begin(), mono.begin() + 6), (Bytes{0x00, 0x00, 0x80, 0x02, 0x01, 0x00}));
    // The connecting pattern's moves are jumps; the last pattern, a connection, is left out.
    EXPECT_NE(std::string(e.mono.getBytes()).find(std::string("\x80\x02\x00\xD8", 4)), std::string::npos);
    EXPECT_EQ(std::string(e.mono.getBytes()).find(std::string("\x80\x02\x00\xA6", 4)), std::string::npos);
}

TEST(ExpGenerator, ShortStrokesGetNoTieOffButAWarning) {
    testsupport::TraceCapture capture;
    Export e;
    run(e, {{4, {{{0, 0}, {200, 200}, {-200, 200}, {0, 0}}}}});
    EXPECT_EQ(bytesOf(e.mono.getBytes()), concat({{0, 0, 0x02, 0xFE, 0xFE, 0xFE}, kEnd}));
    EXPECT_TRUE(
        capture.contains("CUsp2003StitchManager::saveCombinationAsExp( aUseDedicatedName = 1 )  Title: 12Seam "
                         "--> could not add securing stitches due to missing minimal stroke of "
                         "250Micrometer !!!"));
}

TEST(ExpGenerator, RepeatCountsUntilChangedCountOnce) {
    Export once;
    Export untilChanged;
    Export twice;
    const std::vector<Pattern> design{{4, {{{0, 0}, {0, 1000}, {0, 1000}, {0, 0}}}}};
    run(once, design, 1);
    run(untilChanged, design, 9999);
    run(twice, design, 2);
    EXPECT_EQ(untilChanged.mono.getBytes(), once.mono.getBytes());
    EXPECT_GT(twice.mono.getBytes().size(), once.mono.getBytes().size());
}

}  // namespace usp_tests
