// The thread-break detectors one stitch at a time: the counting ring, the
// simple sum, the power-law allowance, the two averages and the rolling buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ltong1/cincrementring.h"
#include "ltong1/ctbdholpen.h"
#include "ltong1/ctbdquenmark.h"
#include "ltong1/ctbdsimple.h"
#include "ltong1/ctbdvantor.h"
#include "support/tracecapture.h"

namespace ltong1_tests {

using namespace LTONG1;

namespace {

struct Stitch {
    int32_t increments;
    float x;
    float y;
    bool declutched;
};

std::vector<bool> run(IThreadBreakDetector& detector, const std::vector<Stitch>& stitches) {
    std::vector<bool> answers;
    for (const Stitch& s : stitches) answers.push_back(detector.detect(s.increments, s.x, s.y, s.declutched, false));
    return answers;
}

}  // namespace

TEST(IncrementRing, KeepsTheSumOfTheLastValuesAndWraps) {
    CIncrementRing ring(3);
    EXPECT_EQ(ring.getFilled(), 0u);
    ring.push(4);
    ring.push(6);
    EXPECT_EQ(ring.getFilled(), 2u);
    EXPECT_EQ(ring.getAverage(), 5);
    EXPECT_EQ(ring.getLast(), 6);
    ring.push(8);
    ring.push(10);  // overwrites 4
    EXPECT_EQ(ring.getFilled(), 3u);
    EXPECT_EQ(ring.getSum(), 24);
    EXPECT_EQ(ring.getLast(), 10);
    ring.push(1);  // overwrites 6
    ring.push(2);  // overwrites 8, write index back at 0
    EXPECT_EQ(ring.getLast(), 2);
    EXPECT_EQ(ring.getSum(), 13);
    ring.clear();
    EXPECT_EQ(ring.getFilled(), 0u);
    EXPECT_EQ(ring.getSum(), 0);
}

TEST(SimpleDetector, ComparesTheSumOfTheLastMovingStitches) {
    CTBDSimple defaults;
    std::vector<Stitch> oneEach(10, Stitch{1, 0.0f, 2.0f, false});
    std::vector<bool> answers = run(defaults, oneEach);
    // Nine answers false while the ring fills; the tenth compares 10 with 10.
    EXPECT_EQ(answers, std::vector<bool>(10, false));
    EXPECT_TRUE(defaults.detect(0, 0.0f, 2.0f, false, false));  // 9 < 10

    CTBDSimple simple;
    simple.setObservingStitches(2);
    simple.setIncrementThreshold(3);
    // Negative increments count by their size; stitches that do not move (d2 0.18)
    // or are declutched stay out of the ring; d2 0.2025 counts.
    EXPECT_EQ(run(simple, {{-2, 0, 2, false}, {0, 0.3f, 0.3f, false}, {0, 0, 2, true}, {0, 0, 0.45f, false}}),
              (std::vector<bool>{false, false, false, true}));
    simple.reset();
    EXPECT_EQ(run(simple, {{0, 0, 2, false}, {5, 0, 2, false}}), (std::vector<bool>{false, false}));
}

TEST(SimpleDetector, ObservingStitchesBelowOneIsReadAsOne) {
    testsupport::TraceCapture capture;
    CTBDSimple simple;
    simple.setObservingStitches(0);
    simple.setIncrementThreshold(1);
    EXPECT_TRUE(simple.detect(0, 0, 2, false, false));
    EXPECT_FALSE(simple.detect(1, 0, 2, false, false));
    EXPECT_TRUE(capture.contains("ObservingStitches 0 read as 1"));
}

TEST(QuenmarkDetector, AllowsStitchesWithoutIncrementsByTheLengthSewn) {
    CTBDQuenmark quenmark;
    quenmark.setFactor(2.0f);
    quenmark.setExponent(1.0f);
    std::vector<Stitch> stitches{{3, 0.0f, 3.0f, false}};
    for (int i = 0; i < 7; ++i) stitches.push_back({0, 0.0f, 3.0f, false});
    std::vector<bool> expected(7, false);
    expected.push_back(true);  // 3 mm x 2 = 6 stitches allowed, the seventh without increments is the run-out
    EXPECT_EQ(run(quenmark, stitches), expected);
    EXPECT_TRUE(quenmark.detect(0, 0, 3, false, false));  // and every further one

    // Declutched stitches add their increments and movement to the next one.
    CTBDQuenmark accumulating;
    accumulating.setFactor(1.0f);
    accumulating.setExponent(1.0f);
    EXPECT_FALSE(accumulating.detect(1, 0, 3, true, false));
    EXPECT_FALSE(accumulating.detect(0, 0, 1, false, false));
    EXPECT_EQ(accumulating.getCount(), 4);

    CTBDQuenmark defaults;  // Factor 0: no allowance
    EXPECT_FALSE(defaults.detect(5, 0, 2, false, false));
    EXPECT_TRUE(defaults.detect(0, 0, 2, false, false));
}

TEST(HolpenDetector, CountsStoppedStitchesOnceTheCreditIsUsedUp) {
    CTBDHolpen fresh;  // no increments ever seen: every stitch counts as stopped
    fresh.setMaxBobbinStoppedStitches(2);
    EXPECT_EQ(run(fresh, {{0, 0, 2, false}, {0, 0, 2, false}}), (std::vector<bool>{false, true}));

    CTBDHolpen zero;  // a limit of 0 answers true at every stopped stitch
    EXPECT_TRUE(zero.detect(0, 0, 2, false, false));

    CTBDHolpen holpen;
    holpen.setMaxBobbinStoppedStitches(5);
    EXPECT_FALSE(holpen.detect(4, 0, 2, false, false));
    // Long ring {0, 400}: average 200; credit = short sum 400.
    EXPECT_EQ(holpen.getLongAverage(), 200);
    EXPECT_EQ(holpen.getCredit(), 400);
    // Credit above the limit (200 - 400/2 = 0): paid from the credit.
    EXPECT_FALSE(holpen.detect(0, 0, 2, false, false));
    EXPECT_EQ(holpen.getStoppedCount(), 0);
    EXPECT_EQ(holpen.getLongAverage(), 133);  // {0, 400, 0}
    EXPECT_EQ(holpen.getCredit(), 267);
    // Negative increments change nothing.
    EXPECT_FALSE(holpen.detect(-3, 0, 2, false, false));
    EXPECT_EQ(holpen.getCredit(), 267);
    // Used up: 267 -> 267-100=167 ... until the credit is not above the limit.
    int stoppedAt = 0;
    for (int i = 1; i <= 20 && holpen.getStoppedCount() == 0; ++i) {
        holpen.detect(0, 0, 2, false, false);
        stoppedAt = i;
    }
    EXPECT_GT(stoppedAt, 1);
    holpen.detect(0, 0, 2, false, false);
    holpen.detect(0, 0, 2, false, false);
    EXPECT_EQ(holpen.getStoppedCount(), 3);
    // A stitch with increments after three stopped ones: short sum minus three
    // averages, or the stitch's own g when that is not positive.
    holpen.detect(1, 0, 2, false, false);
    EXPECT_EQ(holpen.getStoppedCount(), 0);
    EXPECT_EQ(holpen.getCredit(), 400 + 100 - 3 * holpen.getLongAverage());  // short ring {400, 100}
    CTBDHolpen small;
    small.setMaxBobbinStoppedStitches(100);
    small.detect(1, 0, 2, false, false);
    for (int i = 0; i < 12; ++i) small.detect(0, 0, 2, false, false);  // four paid from the credit
    ASSERT_EQ(small.getStoppedCount(), 8);
    small.detect(1, 0, 2, false, false);
    EXPECT_EQ(small.getCredit(), 100);  // 200 - 8 x 28 would not be positive
    holpen.detect(0, 0, 2, false, false);
    holpen.reset();
    EXPECT_EQ(holpen.getStoppedCount(), 0);
}

TEST(RollingBuffer, AdjustsIncrementsThroughThePool) {
    CTBDVantor::CRollingBuffer buffer;
    struct Case {
        float mm;
        int32_t increments;
        float adjusted;
        float pool;
    };
    // Initial average 1.5 per mm, pool 30.
    const Case cases[] = {
        {2.0f, 3, 3.0f, 30.0f},  // as expected
        {2.0f, 0, 3.0f, 27.0f},  // the shortfall taken from the pool
        {2.0f, 5, 3.0f, 29.0f},  // surplus 2 of 3 expected (0.67) goes to the pool
    };
    for (const Case& c : cases) {
        buffer.add(c.mm, c.increments);
        EXPECT_FLOAT_EQ(buffer.getRecord(0).adjusted, c.adjusted);
        EXPECT_FLOAT_EQ(buffer.getPool(), c.pool);
    }
    // From now on the average is learned: (8 - 29 -> below pool) 8 / 6 mm.
    buffer.add(2.0f, 10);
    EXPECT_NEAR(buffer.getRecord(0).average, 8.0f / 6.0f, 1e-5);
    EXPECT_NEAR(buffer.getPool(), 10.0f - 2.0f * 8.0f / 6.0f, 1e-4);  // ratio above 1: the pool restarts
    buffer.clear();
    EXPECT_EQ(buffer.getFilled(), 0u);
    EXPECT_FLOAT_EQ(buffer.getAverage(), 1.5f);
    EXPECT_FLOAT_EQ(buffer.getPool(), 30.0f);

    // After the pool is used up, stitches without increments store 0.
    CTBDVantor::CRollingBuffer empty;
    for (int i = 0; i < 10; ++i) empty.add(2.0f, 0);  // ten times 3 from the pool
    EXPECT_FLOAT_EQ(empty.getRecord(0).adjusted, 3.0f);
    empty.add(2.0f, 0);
    EXPECT_FLOAT_EQ(empty.getRecord(0).adjusted, 0.0f);
    EXPECT_FLOAT_EQ(empty.getPool(), 0.0f);
}

TEST(RollingBuffer, SumsBackOverTheWantedLengthAndWraps) {
    CTBDVantor::CRollingBuffer buffer(4);
    for (int32_t i = 1; i <= 5; ++i) buffer.add(static_cast<float>(i), 0);  // 5 overwrites 1
    EXPECT_EQ(buffer.getFilled(), 4u);
    float wanted = 8.0f;
    buffer.sumBack(wanted);
    EXPECT_FLOAT_EQ(wanted, 9.0f);  // 5 + 4
    wanted = 0.0f;                  // at least two records
    buffer.sumBack(wanted);
    EXPECT_FLOAT_EQ(wanted, 9.0f);
    wanted = 100.0f;  // longer than held: the covered length
    buffer.sumBack(wanted);
    EXPECT_FLOAT_EQ(wanted, 14.0f);
    EXPECT_FLOAT_EQ(buffer.sumLast(2), buffer.getRecord(0).adjusted + buffer.getRecord(1).adjusted);
}

TEST(VantorDetector, ReportsARunOutOnlyAfterHalfTheBufferAndThreeEmptyStitches) {
    CTBDVantor vantor;
    vantor.setObservingThreadMm(10);
    vantor.setIncrementThreshold(2);
    int stitch = 0;
    for (; stitch < 40; ++stitch) ASSERT_FALSE(vantor.detect(4, 0, 2, false, false)) << stitch;
    int runOutAt = 0;
    for (int i = 1; i <= 60 && runOutAt == 0; ++i) {
        if (vantor.detect(0, 0, 2, false, false)) runOutAt = i;
    }
    EXPECT_GT(runOutAt, 3);
    EXPECT_LT(runOutAt, 40);

    // With the default threshold 0 it never reports.
    CTBDVantor defaults;
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(defaults.detect(i < 40 ? 4 : 0, 0, 2, false, false));

    // Declutched stitches are summed into the next evaluation.
    CTBDVantor declutch;
    EXPECT_FALSE(declutch.detect(3, 0, 2, true, false));
    EXPECT_EQ(declutch.getBuffer().getFilled(), 0u);
    declutch.detect(3, 0, 2, false, false);
    EXPECT_EQ(declutch.getBuffer().getRecord(0).increments, 6);
    EXPECT_FLOAT_EQ(declutch.getBuffer().getRecord(0).threadMm, 4.0f);
    declutch.reset();
    EXPECT_EQ(declutch.getBuffer().getFilled(), 0u);
}

TEST(VantorDetector, TracesItsBufferAfterARunOut) {
    testsupport::TraceCapture capture;
    CTBDVantor vantor;
    vantor.detect(4, 0, 2, false, false);
    vantor.detect(3, 0, 2, false, false);
    vantor.traceRunOut();
    EXPECT_TRUE(capture.contains("************ Begin LowerThread run out trace for TBDVantor ************"));
    EXPECT_EQ(capture.count("Inc: "), 2);
    EXPECT_TRUE(capture.contains("Inc: 4  ThreadMm: "));
    EXPECT_TRUE(capture.contains("************ End LowerThread run out trace for TBDVantor ************"));
}

}  // namespace ltong1_tests
