/*
 * Checks the correction of a value by linear interpolation over a table of target and setting
 * pairs, its extension beyond both ends, and tables too small or too flat for a slope. Tables are
 * loaded by streaming, because pairs added by hand would not make them valid.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "pdu/ccorrectiontable.h"
#include "pdu/cvaluecorrection.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "support/servicetable.h"

namespace pdu_tests {

using namespace PDU;

namespace {

// Loads the pairs into the correction's table the way the store does: by streaming.
void load(CValueCorrection& correction, std::initializer_list<std::pair<double, double>> pairs) {
    CCorrectionTable source("CTensionSector", 1);
    for (const auto& p : pairs) {
        auto* pair = new CCorrectionTable::CKeyValuePair;
        pair->set(p.first, p.second);
        source.getPairs().push_back(pair);
    }
    std::string data;
    {
        // The block ends streamer and writer before the bytes are read.
        SERI::CBinaryBufferWriter w(&data, nullptr, 0);
        SERI::CObj2ByteStream s(&w, nullptr);
        s.streamComplexType(&source);
    }
    SERI::CBinaryBufferReader r(data.data(), static_cast<int32_t>(data.size()));
    SERI::CByteStream2Obj s(&r, nullptr);
    s.streamComplexType(&correction.getTable());
    // A failing ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(s.getState(), SERI::IStreamer::eGood);
}

}  // namespace

TEST(ValueCorrectionTest, InterpolatesAndExtrapolates) {
    CValueCorrection c("CTensionSector", 1);
    EXPECT_EQ(c.correct(5), 0.0) << "nothing loaded";
    load(c, {{0, 10}, {10, 30}, {20, 40}});
    struct Case {
        double in, out;
    } cases[] = {{5, 20}, {10, 30}, {15, 35}, {25, 45}, {-5, 0}};
    // 15 lies halfway from 30 to 40. Outside, the end segments continue: 25 gives 40 + 5 * 1 = 45,
    // and -5 gives 10 - 5 * 2 = 0.
    for (const Case& k : cases) EXPECT_DOUBLE_EQ(c.correct(k.in), k.out) << k.in;

    CValueCorrection d("CTensionSector", 1);
    load(d, {{10, 1}, {20, 2}, {30, 5}});
    EXPECT_DOUBLE_EQ(d.correct(5), 0.5);
    EXPECT_DOUBLE_EQ(d.correct(35), 6.5);
}

TEST(ValueCorrectionTest, DegenerateTablesGiveDefinedResults) {
    CValueCorrection flat("CTensionSector", 1);
    load(flat, {{0, 7}, {10, 7}});
    EXPECT_DOUBLE_EQ(flat.correct(3), 7);

    CValueCorrection none("CTensionSector", 1);
    load(none, {});
    EXPECT_DOUBLE_EQ(none.correct(3), 0.0);

    CValueCorrection one("CTensionSector", 1);
    // A single pair has no slope, so its setting answers for every input.
    load(one, {{4, 9}});
    EXPECT_DOUBLE_EQ(one.correct(100), 9);

    CValueCorrection same("CTensionSector", 1);
    // Equal targets would mean a division by zero; the first setting is used instead.
    load(same, {{4, 1}, {4, 2}});
    EXPECT_DOUBLE_EQ(same.correct(4), 1);
}

TEST(ValueCorrectionDeathTest, ZeroIdIsFatal) { EXPECT_DEATH(CValueCorrection("x", 0), "Assertion failed"); }

}  // namespace pdu_tests
