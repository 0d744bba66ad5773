#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "uiceby/cviewmapping.h"

namespace uiceby_tests {

using UICEby::CViewMapping;

struct Point {
    int32_t x;
    int32_t y;
};

Point toScreen(const CViewMapping& mapping, Point p) {
    mapping.toScreen(p.x, p.y);
    return p;
}

Point toDesign(const CViewMapping& mapping, Point p) {
    mapping.toDesign(p.x, p.y);
    return p;
}

TEST(CViewMappingTest, TheDefaultMappingOnlyTurnsTheYAxis) {
    CViewMapping mapping;
    const Point screen = toScreen(mapping, {10, 20});
    EXPECT_EQ(screen.x, 10);
    EXPECT_EQ(screen.y, -20);
    const Point design = toDesign(mapping, screen);
    EXPECT_EQ(design.x, 10);
    EXPECT_EQ(design.y, 20);
}

// Design x -1000..999, y -500..499 onto 0..399 x 0..399: x limits, 400 / 2000 on both axes.
TEST(CViewMappingTest, APlainFitKeepsTheSmallerScale) {
    CViewMapping mapping;
    mapping.fit(-1000, 499, 999, -500, 0, 0, 399, 399, true);
    EXPECT_EQ(mapping.getScreenExtentX(), 400);
    EXPECT_EQ(mapping.getScreenExtentY(), 400);
    EXPECT_EQ(mapping.getDesignExtentX(), 2000);
    EXPECT_EQ(mapping.getDesignExtentY(), 2000);
    struct Case {
        Point design;
        Point screen;
    };
    for (const Case& c :
         std::vector<Case>{{{0, 0}, {199, 199}}, {{999, 499}, {398, 100}}, {{-1000, -500}, {-1, 299}}}) {
        const Point screen = toScreen(mapping, c.design);
        EXPECT_EQ(screen.x, c.screen.x) << c.design.x << "," << c.design.y;
        EXPECT_EQ(screen.y, c.screen.y) << c.design.x << "," << c.design.y;
    }
    const Point back = toDesign(mapping, {398, 100});
    EXPECT_EQ(back.x, 995);
    EXPECT_EQ(back.y, 495);

    // Without keepAspect each axis keeps its own fraction; a reversed interval counts as 1.
    CViewMapping free;
    free.fit(0, 99, 199, 0, 0, 0, 99, 99, false);
    EXPECT_EQ(free.getDesignExtentX(), 200);
    EXPECT_EQ(free.getDesignExtentY(), 100);
    free.fit(10, 0, 0, 5, 0, 0, 99, 99, false);
    EXPECT_EQ(free.getDesignExtentX(), 1);
    EXPECT_EQ(free.getDesignExtentY(), 1);
}

TEST(CViewMappingTest, AQuarterTurnRunsDesignXUpTheScreen) {
    CViewMapping mapping;
    mapping.fitQuarterTurn(-100, 50, 99, -49, 0, 0, 199, 199);
    EXPECT_NE(mapping.getDesignToScreenFn(), nullptr);
    EXPECT_NE(mapping.getScreenToDesignFn(), nullptr);
    EXPECT_EQ(mapping.getDesignYMax(), 50);
    const Point right = toScreen(mapping, {90, 0});
    const Point left = toScreen(mapping, {-90, 0});
    EXPECT_LT(right.y, left.y);  // x runs up
    const Point up = toScreen(mapping, {0, 40});
    const Point down = toScreen(mapping, {0, -40});
    EXPECT_LT(up.x, down.x);  // y runs to the left
    const Point back = toDesign(mapping, right);
    EXPECT_EQ(back.x, 90);
    EXPECT_EQ(back.y, 0);

    CViewMapping copy(mapping);
    EXPECT_TRUE(copy.isEqual(mapping));
    copy.setScreenToDesignFn(nullptr);
    EXPECT_FALSE(copy.isEqual(mapping));
    copy.assign(mapping);
    EXPECT_TRUE(copy.isEqual(mapping));
}

TEST(CViewMappingTest, PerspectiveWidensTheBottomRowByHalf) {
    CViewMapping plain;
    plain.fit(-1000, 999, 999, -1000, 1, 1, 398, 398, true);
    CViewMapping mapping;
    mapping.fitPerspective(-1000, 999, 999, -1000, 0, 0, 399, 399);
    EXPECT_EQ(mapping.getScreenToDesignFn(), nullptr);
    EXPECT_EQ(mapping.getScreenExtentX(), plain.getScreenExtentX());

    // Bottom edge: kx = truncate(1.5 x screen extent).
    const Point bottom = toScreen(mapping, {999, -1000});
    const int32_t kx = mapping.getScreenExtentX() * 3 / 2;
    EXPECT_EQ(bottom.x,
              (999 - mapping.getDesignCentreX()) * kx / mapping.getDesignExtentX() + mapping.getScreenCentreX());
    const Point plainBottom = toScreen(plain, {999, -1000});
    EXPECT_GT(bottom.x, plainBottom.x);
    EXPECT_EQ(bottom.y, plainBottom.y);

    // Half way up: y1 = yMin + truncate(a / 2 x 0.85 x 1.4285714626).
    const int32_t a = 999 - -1000;
    const int32_t d = a / 2;
    const int32_t y1 = -1000 + static_cast<int32_t>(float(d) * (1.0f - float(d) * 0.3f / float(a)) * 1.4285714626f);
    const Point half = toScreen(mapping, {0, -1000 + d});
    EXPECT_EQ(half.y, (mapping.getDesignCentreY() - y1) * mapping.getScreenExtentY() / mapping.getDesignExtentY() +
                          mapping.getScreenCentreY());

    // The top edge lands at most one design unit below its plain place.
    const Point top = toScreen(mapping, {0, 999});
    const Point plainTop = toScreen(plain, {0, 999});
    EXPECT_LE(std::abs(top.y - plainTop.y), 1);
}

// Coordinates far outside the screen convert without overflow and saturate at the 32-bit range.
TEST(CViewMappingTest, LargeCoordinatesDoNotOverflow) {
    CViewMapping mapping;
    mapping.fit(-100000, 100000, 100000, -100000, 0, 0, 799, 479, true);
    const Point far = toScreen(mapping, {100000, -100000});
    EXPECT_GT(far.x, 400);
    EXPECT_GT(far.y, 400);
    CViewMapping wide;
    wide.setScreenExtentX(100000);
    wide.setScreenExtentY(100000);
    const Point big = toScreen(wide, {100000, -100000});
    EXPECT_EQ(big.x, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(big.y, std::numeric_limits<int32_t>::max());
    const Point fine = toScreen(wide, {30000, 0});
    EXPECT_EQ(fine.x, std::numeric_limits<int32_t>::max());
    wide.setScreenExtentX(1000);
    const Point exact = toScreen(wide, {2000000, 0});
    EXPECT_EQ(exact.x, 2000000000);
}

}  // namespace uiceby_tests
