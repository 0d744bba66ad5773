// The pattern snapshot: merging reports by segment key, the points it builds (repetitions,
// segment and repetition numbers, skips, balance against the reference, icon extents), the
// positions it reports and its segment value model.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "mmu/crcptr.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "support/uibus.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/cuicsewstitchsnapshotpattern.h"

namespace uicsew_pattern_tests {

using UICSew::CUICSewStitchSnapshotPattern;
using PatternPtr = MMU::CRcPtr<MSBI::CSewPatternStitches>;
using Points = std::vector<CUICSewStitchSnapshotPattern::CStitchPoint>;

namespace {

// One stitch of a test segment.
struct Stitch {
    // A move from the point before, not a position. The points the tests expect are running sums:
    // moves of 100, 300 and 500 in y give 100, 400 and 900.
    int32_t x;
    int32_t y;
    uint16_t balanceX = 0;
    uint16_t balanceY = 0;
    bool skip = false;
    bool inRange = true;
};

struct Segment {
    // The key is what a later report is merged by. The segment numbers of the built points are
    // places in the pattern, so keys 0, 2 and 5 come out as 0, 1 and 2.
    uint16_t key;
    uint16_t repeat;
    std::vector<Stitch> stitches;
};

// A pattern report with its parameters (id, value) and segments.
PatternPtr report(uint16_t key, uint16_t repeat, const std::vector<Segment>& segments,
                  const std::vector<std::pair<int32_t, PARI::CVariant*>>& parameters = {}) {
    PARI::CRwParamSet set;
    // The cast narrows the id to 16 bits, so a test's id has to fit into them to arrive unchanged.
    for (auto [id, value] : parameters) set.addParameterObject(new PARI::CParameter(static_cast<uint16_t>(id), value));
    PatternPtr pattern(new MSBI::CSewPatternStitches(key, repeat, &set));
    for (const Segment& s : segments) {
        // Segments are added in list order, and that order matters: a segment starts where the one
        // before it ended.
        MSBI::CSewSegmentStitches* segment = pattern->addSegment(s.key, s.repeat);
        for (const Stitch& st : s.stitches)
            segment->addStitch(st.x, st.y, st.balanceX, st.balanceY, st.skip, st.inRange);
    }
    return pattern;
}

// Reduces each point to segment, repetition, skip, x and y, in that order, so that a whole walk
// can be compared with one list. The other fields of a point are not checked by tests that use it.
std::vector<std::tuple<int32_t, int32_t, bool, int32_t, int32_t>> summary(const Points& points) {
    std::vector<std::tuple<int32_t, int32_t, bool, int32_t, int32_t>> out;
    for (const auto& p : points) out.emplace_back(p.segment, p.repetition, p.skip, p.x, p.y);
    return out;
}

// Records the change requests for parameter 70 as "key=value" text, with the value read as a whole
// number.
struct Requests : PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    Requests() { subscribe(70); }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        seen.push_back(std::to_string(m.getKey()) + "=" +
                       std::to_string(m.getParameter()->getValue(PARI::CParameter::TEMP, true)->asLong()));
    }
    std::vector<std::string> seen;
};

}  // namespace

class PatternSnapshot : public testsupport::UiBusFixture {
protected:
    void SetUp() override {
        UiBusFixture::SetUp();
        // The display settings belong to the whole process and some tests flip the product switch,
        // so they are reset here and again in TearDown. Otherwise the expected points would depend
        // on the order of the tests.
        UICSew::CUICSewDisplaySettings::reset();
        onUi([this] {
            combination_ = new UICSew::CUICSewStitchSnapshotCombination(nullptr);
            ASSERT_TRUE(combination_->create());
        });
    }
    void TearDown() override {
        onUi([this] {
            // The patterns were built with a pointer to the combination, so they are released
            // before it.
            for (CUICSewStitchSnapshotPattern* p : made_) p->release();
            static_cast<UIF::CUIFValueModel*>(combination_)->release();
        });
        UICSew::CUICSewDisplaySettings::reset();
        UiBusFixture::TearDown();
    }
    // Takes a reference that TearDown gives back, so tests use the returned pointer freely and
    // never release it themselves.
    CUICSewStitchSnapshotPattern* make(const PatternPtr& pattern) {
        auto* p = new CUICSewStitchSnapshotPattern(combination_, pattern);
        p->retain();
        made_.push_back(p);
        return p;
    }
    // With single set, one run of the pattern is built. Without it the points cover the
    // repetitions as well.
    static Points points(CUICSewStitchSnapshotPattern* p, bool balance, bool single) {
        Points out;
        p->buildPoints(balance, single, out);
        return out;
    }

    UICSew::CUICSewStitchSnapshotCombination* combination_ = nullptr;
    std::vector<CUICSewStitchSnapshotPattern*> made_;
};

TEST_F(PatternSnapshot, AReportReplacesSegmentsByKeyAppendsNewOnesAndKeepsMissingOnes) {
    CUICSewStitchSnapshotPattern* p = make(report(3, 1, {{0, 1, {{0, 100}}}, {2, 1, {{0, 200}}}}));
    EXPECT_EQ(3, p->patternIndex());
    // Both values are 4 for key 3 as long as no parameter 59 is present. The update below brings
    // 59 with the value 35, and the pattern type follows it.
    EXPECT_EQ(4, p->intValue());
    EXPECT_EQ(4, p->patternType());
    // Key 2 is replaced (200 becomes 300), key 5 is new and goes to the end, and key 0 is not in
    // this report but stays.
    p->update(report(3, 1, {{2, 1, {{0, 300}}}, {5, 1, {{0, 500}}}}, {{59, new PARI::CVariant(int32_t{35})}}));
    EXPECT_EQ(35, p->patternType());
    using S = std::tuple<int32_t, int32_t, bool, int32_t, int32_t>;
    EXPECT_EQ((std::vector<S>{{0, 0, false, 0, 100}, {1, 0, false, 0, 400}, {2, 0, false, 0, 900}}),
              summary(points(p, false, true)));
    // The maximum is the last segment's index, so three segments give 2.
    EXPECT_EQ(2, p->maximum());

    // The reference for balance views is the first report's; a balance walk pairs segments by place.
    Points reference = points(p, true, true);
    EXPECT_EQ(2u, reference.size());
    // Makes the merged segments the reference. All three now have a partner, where the first
    // report's two left the third without one.
    p->keepRecentBalancedSegments(true);
    EXPECT_EQ(3u, points(p, true, true).size());
}

TEST_F(PatternSnapshot, RepetitionsFollowTheRepeatCountTheProductAndSidewayMotion) {
    struct Case {
        uint16_t repeat;
        bool product;
        bool sideways;
        size_t points;
    };
    // The pattern has one stitch, so the number of points is the number of repetitions. A repeat
    // of 0 sets no count and gives 50 with the product switch and 10 without. A count of 3 is
    // taken as it is, and sideway motion (parameter 120) brings even a count of 4 down to 1.
    for (const Case& c : {Case{0, true, false, 50}, Case{0, false, false, 10}, Case{3, false, false, 3},
                          Case{0, true, true, 1}, Case{4, false, true, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.repeat << " " << c.product << " " << c.sideways);
        UICSew::CUICSewDisplaySettings::setProductSwitch(c.product);
        onUi([&] {
            std::vector<std::pair<int32_t, PARI::CVariant*>> parameters;
            if (c.sideways) parameters.emplace_back(120, new PARI::CVariant(true));
            CUICSewStitchSnapshotPattern* p = make(report(0, c.repeat, {{0, 1, {{100, 100}}}}, parameters));
            EXPECT_EQ(c.points, points(p, false, false).size());
            EXPECT_EQ(1u, points(p, false, true).size());
            EXPECT_EQ(c.sideways, p->hasSidewayMotion());
            EXPECT_EQ(!c.sideways, p->canShowSideways());
        });
    }
}

TEST_F(PatternSnapshot, PointsNumberSegmentsOverRepetitionsAndMarkOnlyLaterSkips) {
    CUICSewStitchSnapshotPattern* p =
        make(report(0, 2, {{0, 1, {{0, 100}}}, {1, 2, {{10, 0, 0, 0, true}, {20, 0, 0, 0, true}}}}));
    p->setStart(1000, 2000);
    using S = std::tuple<int32_t, int32_t, bool, int32_t, int32_t>;
    // Traced from the start 1000, 2000: y rises by 100 once, then x grows by 10, 20, 10 and 20 to
    // 1010, 1030, 1040 and 1060. Both stitches of segment 1 are flagged as skips, yet the first
    // one of each repetition comes out unmarked.
    const std::vector<S> once{{0, 0, false, 1000, 2100},
                              {1, 0, false, 1010, 2100},
                              {1, 0, true, 1030, 2100},
                              {1, 1, false, 1040, 2100},
                              {1, 1, true, 1060, 2100}};
    EXPECT_EQ(once, summary(points(p, false, true)));
    const Points all = points(p, false, false);
    ASSERT_EQ(10u, all.size());
    // Segment numbers run on over the repetitions of the pattern: with two segments a run, the
    // second run has the numbers 2 and 3.
    EXPECT_EQ(std::make_tuple(2, 0), std::make_tuple(all[5].segment, all[5].repetition));
    EXPECT_EQ(std::make_tuple(3, 1), std::make_tuple(all[9].segment, all[9].repetition));

    // The end of all repetitions from a start given; unchanged for an empty pattern.
    int32_t x = 0;
    int32_t y = 0;
    p->endPosition(x, y);
    // One run moves x by 10 + 20 + 10 + 20 = 60 and y by 100, so two runs from 0, 0 end at 120,
    // 200. The start set above plays no part.
    EXPECT_EQ(std::make_pair(120, 200), std::make_pair(x, y));
    CUICSewStitchSnapshotPattern* empty = make(report(1, 1, {}));
    x = 7;
    y = 8;
    empty->endPosition(x, y);
    EXPECT_EQ(std::make_pair(7, 8), std::make_pair(x, y));
    // Four different values, so that a swapped or overwritten limit would show.
    int32_t minX = 11;
    int32_t maxX = 12;
    int32_t minY = 13;
    int32_t maxY = 14;
    empty->getExtent(minX, maxX, minY, maxY, false, true);
    EXPECT_EQ(std::make_tuple(11, 12, 13, 14), std::make_tuple(minX, maxX, minY, maxY));
    // An empty pattern has its maximum below its minimum, which is how it differs from one with a
    // single segment (0).
    EXPECT_EQ(-1, empty->maximum());
    EXPECT_EQ(0, empty->minimum());
}

TEST_F(PatternSnapshot, BalancePointsTakeTheDifferenceToTheReferenceAndKeepYWhereTheStitchHasNone) {
    CUICSewStitchSnapshotPattern* p = make(report(0, 1, {{0, 1, {{100, 0, 10, 10}, {100, 200, 10, 10}}}}));
    p->update(report(0, 1, {{0, 1, {{100, 0, 30, 50}, {100, 200, 20, 40}}}}));
    using S = std::tuple<int32_t, int32_t, bool, int32_t, int32_t>;
    // The change in balance is subtracted from each move. First stitch: x is 100 - (30 - 10) = 80,
    // and y stays 0 although its balance changed by 40. Second stitch: x adds 100 - (20 - 10) = 90
    // for 170, y adds 200 - (40 - 10) = 170.
    EXPECT_EQ((std::vector<S>{{0, 0, false, 80, 0}, {0, 0, false, 170, 170}}), summary(points(p, true, true)));
    // Without a reference the normal points.
    p->keepRecentBalancedSegments(false);
    EXPECT_EQ((std::vector<S>{{0, 0, false, 100, 0}, {0, 0, false, 200, 200}}), summary(points(p, true, true)));
}

TEST_F(PatternSnapshot, IconPatternsGetThreeSkipPointsOfTheIconSpacingWithTheProductSwitch) {
    for (bool product : {true, false}) {
        UICSew::CUICSewDisplaySettings::setProductSwitch(product);
        CUICSewStitchSnapshotPattern* p =
            make(report(0, 1, {{0, 1, {{0, 1000}}}}, {{59, new PARI::CVariant(int32_t{35})}}));
        using S = std::tuple<int32_t, int32_t, bool, int32_t, int32_t>;
        std::vector<S> expected{{0, 0, false, 0, 1000}};
        // The added points lie around the last stitch at 0, 1000: 4500 to either side in x, and
        // 9000 further in y.
        if (product)
            expected.insert(expected.end(),
                            {{0, 0, true, 4500, 1000}, {0, 0, true, -4500, 1000}, {0, 0, true, 0, 10000}});
        EXPECT_EQ(expected, summary(points(p, false, true))) << product;
    }
}

TEST_F(PatternSnapshot, StitchPositionsAreTakenInTheOwnersRepetitionOfTheSegment) {
    CUICSewStitchSnapshotPattern* p = make(report(0, 1, {{0, 1, {{0, 100}}}, {1, 2, {{10, 0}, {20, 0}}}}));
    struct Case {
        int32_t segment;
        int32_t stitch;
        int32_t repetition;
        int32_t x;
        int32_t y;
    };
    // Stitch -1 stands for the segment's first stitch. A repetition past the last one is taken as
    // the last, so 5 gives the same 40, 100 as 1. An unknown stitch or segment gives 0, 0.
    for (const Case& c : {Case{1, -1, 0, 10, 100}, Case{1, 1, 0, 30, 100}, Case{1, 2, 0, 0, 0}, Case{1, -1, 1, 40, 100},
                          Case{1, -1, 5, 40, 100}, Case{0, 0, 1, 0, 100}, Case{4, -1, 0, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.segment << " " << c.stitch << " " << c.repetition);
        const MMU::CRcPtrConst<PARI::CParameter> repetition(
            new PARI::CParameter(250, new PARI::CVariant(int32_t{c.repetition})));
        // The repetition reaches the owner as parameter 250. It goes out on the bus and is then
        // handed to the combination directly, before the position is asked for.
        onUi([&] { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(repetition); });
        onUi([&] { combination_->onParameterAnnounced(repetition); });
        // Starting from -1 shows that 0, 0 is really written for an unknown stitch and not just
        // left over.
        int32_t x = -1;
        int32_t y = -1;
        p->getStitchPosition(9, c.segment, c.stitch, x, y);
        EXPECT_EQ(std::make_pair(c.x, c.y), std::make_pair(x, y));
    }
}

TEST_F(PatternSnapshot, SettingTheValueRequestsTheSegmentAndSegmentItemsComeFromTheModel) {
    Requests* requests = nullptr;
    onUi([&] { requests = new Requests(); });
    CUICSewStitchSnapshotPattern* p = make(report(0, 1, {{0, 1, {{0, 100}}}}));
    EXPECT_EQ(0, p->maximum());
    // The fraction is dropped, and the value is not held to the maximum: the pattern has only
    // segment 0, yet 2 is requested.
    onUi([&] { p->setValue(2.9f); });
    EXPECT_EQ(std::vector<std::string>{"70=2"}, requests->seen);
    onUi([&] {
        auto* item = dynamic_cast<CUICSewStitchSnapshotPattern::CSegmentPresentationModel*>(p->modelForValue(1.7f));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(1, item->segment());
        EXPECT_NE(item->bitmap(), nullptr);
        item->retain();
        item->release();
        delete requests;
    });
}

}  // namespace uicsew_pattern_tests
