// The stitch snapshot's mapping from micrometres to pixels, how it is set up for a widget, the
// size text, the range width and the pattern-kind icons.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "peg/pegthing.h"
#include "uicsew/cuicsewstitchsnapshot.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"

namespace uicsew_tests {

using UICSew::CUICSewStitchSnapshot;
using CMapping = CUICSewStitchSnapshot::CMapping;

namespace {

// A snapshot of a fixed extent.
class FixedSnapshot : public CUICSewStitchSnapshot {
public:
    FixedSnapshot(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY)
        : minX_(minX), maxX_(maxX), minY_(minY), maxY_(maxY) {}
    void getExtent(int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY, bool, bool) override {
        minX = minX_;
        maxX = maxX_;
        minY = minY_;
        maxY = maxY_;
    }
    void getStitchPosition(int32_t, int32_t, int32_t, int32_t& x, int32_t& y) override { x = y = 0; }
    bool hasSidewayMotion() override { return false; }
    void refresh() override {}

private:
    int32_t minX_, maxX_, minY_, maxY_;
};

std::pair<int32_t, int32_t> toScreen(const CMapping& mapping, int32_t x, int32_t y) {
    mapping.mapToScreen(x, y);
    return {x, y};
}

std::pair<int32_t, int32_t> toModel(const CMapping& mapping, int32_t x, int32_t y) {
    mapping.mapToModel(x, y);
    return {x, y};
}

// The mapping a snapshot of that extent sets up for a widget of the rectangle and style.
CMapping setUp(FixedSnapshot& snapshot, const peg::PegRectangle& rect, uint16_t style) {
    peg::PegThing widget(rect, 0, style);
    CMapping mapping;
    snapshot.setupMapping(&widget, mapping);
    return mapping;
}

class CountedProvider : public UIF::IUIFBitmapProvider {
public:
    explicit CountedProvider(int* deleted) : deleted_(deleted) {}
    ~CountedProvider() override { ++*deleted_; }
    peg::PegBitmap* pegBitmap() override { return nullptr; }

private:
    int* deleted_;
};

}  // namespace

TEST(StitchMapping, FitKeepsTheAspectOfTheTighterSideAndCentresBothRectangles) {
    CMapping mapping;
    // 10 x 20 mm into 100 x 100 pixels: the length decides (ties too).
    mapping.fit(0, 0, 9999, 19999, 0, 0, 99, 99, true);
    EXPECT_EQ(mapping.screenWidth(), 100);
    EXPECT_EQ(mapping.modelWidth(), 20000);
    EXPECT_EQ(mapping.modelHeight(), 20000);
    EXPECT_EQ(toScreen(mapping, 4999, 9999), std::make_pair(49, 49));
    EXPECT_EQ(toScreen(mapping, 0, 0), std::make_pair(25, 0));
    // 20 x 10 mm: the width decides.
    mapping.fit(-10000, 0, 9999, 9999, 0, 0, 99, 99, true);
    EXPECT_EQ(mapping.modelHeight(), 20000);
    EXPECT_EQ(toScreen(mapping, -10000, 0), std::make_pair(-1, 25));
    // Without the aspect each side scales by itself.
    mapping.fit(0, 0, 9999, 19999, 0, 0, 199, 99, false);
    EXPECT_EQ(toScreen(mapping, 9999, 19999), std::make_pair(199, 99));
    // An empty model rectangle counts as 1 micrometre.
    mapping.fit(500, 500, 100, 100, 0, 0, 99, 99, false);
    EXPECT_EQ(mapping.modelWidth(), 1);
    EXPECT_EQ(mapping.modelHeight(), 1);
    EXPECT_FALSE(mapping.rotated());
}

TEST(StitchMapping, SidewaysRunsThePatternFromTheLeftEdgeAcrossTheWidget) {
    CMapping mapping;
    // 5 mm wide, 40 mm long into 200 x 50: the width fills the height.
    mapping.fitSideways(-2500, 0, 2499, 39999, 0, 0, 199, 49, false);
    EXPECT_TRUE(mapping.rotated());
    EXPECT_EQ(mapping.screenWidth(), 50);
    EXPECT_EQ(mapping.modelWidth(), 5000);
    EXPECT_EQ(toScreen(mapping, 0, 0), std::make_pair(0, 24));        // the start at the left edge
    EXPECT_EQ(toScreen(mapping, 0, 20000), std::make_pair(200, 24));  // along y to the right
    EXPECT_EQ(toScreen(mapping, -2500, 0), std::make_pair(0, 48));    // across: low x down
    // Keeping the aspect, the length decides and the pattern is centred.
    mapping.reset();
    mapping.fitSideways(-2500, 0, 2499, 39999, 0, 0, 199, 49, true);
    EXPECT_EQ(mapping.modelWidth(), 40000);
    EXPECT_EQ(toScreen(mapping, 0, 19999), std::make_pair(99, 24));
}

TEST(StitchMapping, WidgetSetUpFitsWithAirOnlyWhenThePatternLeavesTheRange) {
    CUICSewStitchSnapshot::setRangeWidth(9000);
    const peg::PegRectangle rect = peg::PegRectangle::of(0, 0, 109, 209);  // inner 100 x 200 with margin 5
    // (9000 + 600) / 2 = 4800: still range mapping, 9 mm over the inner width from the top.
    FixedSnapshot inRange(-4800, 4800, 0, 30000);
    CMapping range = setUp(inRange, rect, 0);
    EXPECT_EQ(range.screenWidth(), 100);
    EXPECT_EQ(range.modelWidth(), 9000);
    EXPECT_EQ(toScreen(range, 0, 0), std::make_pair(54, 5));
    // One micrometre more is fitted: 9603 wide plus 20 % air is 11523, rounded down to 2000s.
    FixedSnapshot outside(-4801, 4801, 0, 3000);
    EXPECT_EQ(setUp(outside, rect, 0).modelWidth(), 10000);
    // Style 0x0001 keeps the range mapping however wide the pattern.
    EXPECT_EQ(setUp(outside, rect, CUICSewStitchSnapshot::kStyleNoAutoFit).modelWidth(), 9000);

    // Always fit: a width of 2000 gets 2400 (step 0 raised to 1); 40000 gets 48000, rounded to 45000.
    const std::vector<std::tuple<int32_t, int32_t>> rows{{1999, 2400}, {39999, 45000}};
    for (auto [maxX, model] : rows) {
        FixedSnapshot snapshot(0, maxX, 0, 0);
        EXPECT_EQ(setUp(snapshot, rect, CUICSewStitchSnapshot::kStyleAlwaysFit).modelWidth(), model) << maxX;
    }
    // Sideways styles take a 2-pixel margin.
    FixedSnapshot snapshot(-2500, 2499, 0, 39999);
    CMapping sideways = setUp(snapshot, peg::PegRectangle::of(0, 0, 203, 53), CUICSewStitchSnapshot::kStyleSideways);
    EXPECT_TRUE(sideways.rotated());
    EXPECT_EQ(toScreen(sideways, 0, 0), std::make_pair(2, 26));
}

TEST(StitchMapping, LongCombinationsAtHighZoomClampToTheScreenInsteadOfOverflowing) {
    // 70 patterns of a metre each, 54 pixels per 9 mm, zoomed 1000 times: the products pass 2^31.
    CMapping mapping;
    mapping.setRangePair(54, 9000);
    mapping.setScreenCentreX(400);
    mapping.setScreenCentreY(240);
    mapping.setZoom(1000.0f);
    EXPECT_EQ(toScreen(mapping, 0, 70'000'000), std::make_pair(400, INT16_MAX));
    EXPECT_EQ(toScreen(mapping, -70'000'000, INT32_MIN), std::make_pair(INT16_MIN, INT16_MIN));
    EXPECT_EQ(toScreen(mapping, 3, -3), std::make_pair(418, 222));  // 6000 pixels per mm
    mapping.setZoom(1.0f);
    EXPECT_EQ(toScreen(mapping, INT32_MAX, 9000), std::make_pair(INT16_MAX, 294));
    mapping.setRotated(true);
    mapping.setRotationLow(INT32_MAX);
    mapping.setRotationHigh(INT32_MAX);
    EXPECT_EQ(toScreen(mapping, INT32_MIN, 0).second, INT16_MAX);
}

TEST(StitchMapping, AZoomThatTruncatesTheScreenSideToZeroMapsPointersToTheModelCentre) {
    CMapping mapping;
    mapping.setRangePair(54, 9000);
    mapping.setModelCentreX(1234);
    mapping.setModelCentreY(-77);
    mapping.setScreenCentreX(400);
    mapping.setScreenCentreY(240);
    EXPECT_EQ(toModel(mapping, 454, 186), std::make_pair(10234, -9077));
    mapping.setZoom(0.01f);  // trunc(0.54) = 0
    EXPECT_EQ(toModel(mapping, 454, 186), std::make_pair(1234, -77));
    EXPECT_EQ(toScreen(mapping, 10234, 0), std::make_pair(400, 240));
}

TEST(StitchSnapshot, ExtentTextInWholeMillimetresRoundedHalfUp) {
    const std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, std::string>> rows{
        {-2700, 2700, 0, 30500, "5x31"}, {0, 0, 0, 0, "0x0"}, {0, 499, 0, 500, "0x1"}, {-500, 1000, 0, 2499, "2x2"}};
    for (const auto& [minX, maxX, minY, maxY, text] : rows) {
        FixedSnapshot snapshot(minX, maxX, minY, maxY);
        CUICSewStitchSnapshot::CTextProviderExtent* provider = snapshot.extentTextProvider();
        EXPECT_EQ(provider, snapshot.extentTextProvider());
        EXPECT_STREQ(provider->text(), text.c_str());
    }
}

TEST(StitchSnapshot, RangeWidthIsNeverBelowFiveAndAHalfMillimetres) {
    EXPECT_TRUE(CUICSewStitchSnapshot::setRangeWidth(5000));
    EXPECT_EQ(CUICSewStitchSnapshot::rangeWidth(), 5500);
    EXPECT_FALSE(CUICSewStitchSnapshot::setRangeWidth(5000));
    EXPECT_TRUE(CUICSewStitchSnapshot::setRangeWidth(9000));
    EXPECT_EQ(CUICSewStitchSnapshot::rangeWidth(), 9000);
}

TEST(StitchSnapshot, ASecondIconOfAKindLeavesTheFirstAndAnUnheldProviderGoes) {
    int deleted = 0;
    auto* first = new CountedProvider(&deleted);
    auto* second = new CountedProvider(&deleted);
    first->retain();
    {
        CUICSewStitchSnapshot::CPatternTypeIcons icons;
        auto* action = new CUICSewStitchSnapshot::CActionSetPatternTypeIcon(&icons, 31, first);
        action->retain();
        action->perform(nullptr);
        icons.addIcon(31, second);  // taken and given back: deleted
        icons.addIcon(32, nullptr);
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons.findIcon(31), first);
        EXPECT_EQ(icons.findIcon(32), nullptr);
        action->release();
    }
    EXPECT_EQ(first->refCount(), 1);  // the table and the action gave theirs back
    first->release();
    EXPECT_EQ(deleted, 2);
}

TEST(StitchSnapshot, CallbacksAreRegisteredOnceAndRemovedEverywhere) {
    FixedSnapshot snapshot(0, 0, 0, 0);
    CUICSewStitchSnapshot::ISewStitchSnapshotCB a;
    CUICSewStitchSnapshot::ISewStitchSnapshotCB b;
    snapshot.registerCallback(&a, true);
    snapshot.registerCallback(&b, true);
    snapshot.registerCallback(&a, true);
    snapshot.registerCallback(nullptr, true);
    EXPECT_EQ(snapshot.callbacks().size(), 2u);
    snapshot.registerCallback(&a, false);
    ASSERT_EQ(snapshot.callbacks().size(), 1u);
    EXPECT_EQ(snapshot.callbacks().front(), &b);
}

TEST(StitchSnapshot, PartsWithoutTheirOwnerAndANonPositiveRangeWidthAreFatal) {
    EXPECT_DEATH(CUICSewStitchSnapshot::CDrawer(nullptr), "cuicsewstitchsnapshot");
    EXPECT_DEATH(CUICSewStitchSnapshot::CTextProviderExtent(nullptr), "cuicsewstitchsnapshot");
    EXPECT_DEATH(CUICSewStitchSnapshot::CActionSetPatternTypeIcon(nullptr, 31, nullptr), "cuicsewstitchsnapshot");
    EXPECT_DEATH(CUICSewStitchSnapshot::setRangeWidth(-5), "cuicsewstitchsnapshot");
    EXPECT_DEATH(UICSew::CUICSewStitchSnapshotCombination::CActionSelectPattern(nullptr),
                 "cuicsewstitchsnapshotcombination");
}

}  // namespace uicsew_tests
