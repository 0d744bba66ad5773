#include <gtest/gtest.h>

#include <cstdint>

#include "peg/pegbitmappool.h"
#include "peg/pegkit.h"
#include "support/uikit.h"
#include "uiceby/cbitmapcache.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cviewmapping.h"

namespace uiceby_tests {

using UICEby::CBitmapCache;
using UICEby::CUICEbyCombinedDesign;
using UICEby::CViewMapping;

bool allTransparent(const peg::PegBitmap* bitmap) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(bitmap->pixels);
    for (size_t i = 0; i < size_t{bitmap->width} * bitmap->height; ++i) {
        if (pixels[i] != CBitmapCache::kTransparent) return false;
    }
    return true;
}

class CBitmapCacheTest : public ::testing::Test {
protected:
    testsupport::UiKit kit{200, 100};
};

TEST_F(CBitmapCacheTest, AFreeBitmapOfTheSameSizeIsLentAgainCleared) {
    CBitmapCache cache;
    peg::PegBitmap* first = cache.acquire(peg::PegRectangle::sized(10, 10, 100, 80));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 100);
    EXPECT_EQ(first->height, 80);
    EXPECT_TRUE(allTransparent(first));
    EXPECT_EQ(cache.getCached(), first);
    EXPECT_FALSE(cache.isFree());
    reinterpret_cast<uint32_t*>(first->pixels)[5] = 0x123456;
    cache.release(first);
    EXPECT_TRUE(cache.isFree());

    peg::PegBitmap* again = cache.acquire(peg::PegRectangle::sized(0, 0, 100, 80));
    EXPECT_EQ(again, first);
    EXPECT_TRUE(allTransparent(again));
    cache.release(again);

    // Another size replaces the free cached bitmap.
    peg::PegBitmap* taller = cache.acquire(peg::PegRectangle::sized(0, 0, 100, 81));
    ASSERT_NE(taller, nullptr);
    EXPECT_EQ(taller->height, 81);
    EXPECT_EQ(cache.getCached(), taller);
    EXPECT_FALSE(cache.isFree());
    cache.release(taller);
    cache.release(nullptr);
    EXPECT_TRUE(cache.isFree());
}

// While the cached bitmap is lent, a second user gets one of its own, deleted on release.
TEST_F(CBitmapCacheTest, ASecondUserGetsABitmapOfItsOwn) {
    CBitmapCache cache;
    const peg::PegRectangle area = peg::PegRectangle::sized(0, 0, 40, 30);
    peg::PegBitmap* first = cache.acquire(area);
    peg::PegBitmap* second = cache.acquire(area);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(cache.getCached(), first);
    cache.release(second);
    EXPECT_FALSE(cache.isFree());
    cache.release(first);
    EXPECT_TRUE(cache.isFree());

    EXPECT_EQ(cache.acquire(peg::PegRectangle::sized(0, 0, 0, 30)), nullptr);
    EXPECT_EQ(cache.getCached(), first);
}

TEST_F(CBitmapCacheTest, ACachedDrawingMatchesItsAreaAndUnshiftedMapping) {
    const peg::PegRectangle area = peg::PegRectangle::sized(20, 10, 60, 50);
    CViewMapping mapping;
    mapping.fit(-100, 100, 100, -100, 20, 10, 79, 59, true);
    const CViewMapping original(mapping);
    {
        CUICEbyCombinedDesign::CCachedDrawing drawing;
        EXPECT_FALSE(drawing.matches(&area, original));
        peg::PegBitmap* bitmap = drawing.prepare(area, mapping);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(UICEby::gEbyBitmapCache.getCached(), bitmap);
        EXPECT_EQ(mapping.getScreenCentreX(), original.getScreenCentreX() - 20);
        EXPECT_EQ(mapping.getScreenCentreY(), original.getScreenCentreY() - 10);
        EXPECT_TRUE(drawing.matches(&area, original));
        EXPECT_FALSE(drawing.matches(&area, mapping));
        EXPECT_FALSE(drawing.matches(nullptr, original));
        const peg::PegRectangle wider = peg::PegRectangle::sized(20, 10, 61, 50);
        EXPECT_FALSE(drawing.matches(&wider, original));

        // A second drawing of the same size at the same time has a bitmap of its own.
        CViewMapping other(original);
        CUICEbyCombinedDesign::CCachedDrawing second;
        EXPECT_NE(second.prepare(area, other), bitmap);
        EXPECT_FALSE(UICEby::gEbyBitmapCache.isFree());

        // Preparing again gives the bitmap back first and takes it again.
        CViewMapping again(original);
        EXPECT_EQ(drawing.prepare(area, again), bitmap);
        drawing.draw(nullptr, nullptr);
    }
    EXPECT_TRUE(UICEby::gEbyBitmapCache.isFree());
}

}  // namespace uiceby_tests
