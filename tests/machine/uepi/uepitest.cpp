/*
 * Pins down the geometry types, the recalculation marker, the counted stitch iterators and the
 * single engine instance by small worked cases. Rectangles and transforms are plain values: a test
 * builds one, changes it in place and compares the corners or a mapped point. Iterators are shared
 * through access holders that count references, so those tests watch the count and the moment of
 * deletion. The engine instance is state of the whole process; its test sets it, uses it and
 * deletes it again. Calls that must be fatal run as death tests, whose child process keeps the
 * damage away from the tests that follow.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "uepi/citeratoraccess.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/cueprecalcparams.h"
#include "uepi/cueprect.h"
#include "uepi/cueptransform.h"
#include "uepi/iuepmgr.h"

namespace uepi_tests {

namespace {

using namespace UEPI;

TEST(UepRect, CentreWidthUniteAndIntersection) {
    // The braces take left, right, bottom, top. The Y centre of 1 and 4 is 2.5 and rounds down to
    // 2, and X rounds down too, not towards zero.
    CUepRect r{-3, 0, 1, 4};
    EXPECT_EQ(r.getCentreX(), -2);  // floor(-1.5)
    EXPECT_EQ(r.getCentreY(), 2);
    // Both edges belong to the rectangle, so 7 to 7 is one unit wide.
    EXPECT_EQ((CUepRect{7, 7, 0, 0}).getWidth(), 1);

    CUepRect empty;
    EXPECT_TRUE(empty.isEmpty());
    // An empty receiver still brings in its 0 as the lower end, whereas an empty argument, two
    // lines on, is ignored.
    EXPECT_EQ(empty.unite({5, 9, 5, 9}), (CUepRect{0, 9, 0, 9}));
    CUepRect some{5, 9, 5, 9};
    EXPECT_EQ(some.unite(CUepRect{}), (CUepRect{5, 9, 5, 9}));

    CUepRect set;
    set.set(1, 8, 4, 2);  // left, top, right, bottom
    EXPECT_EQ(set, (CUepRect{1, 4, 2, 8}));

    const CUepRect a{0, 10, 0, 10};
    EXPECT_TRUE(a.intersects({10, 20, 0, 10}));  // a shared edge
    EXPECT_TRUE(a.intersects({5, 6, 10, 12}));
    // Left edge 11 lies one past the right edge 10, so nothing is shared.
    EXPECT_FALSE(a.intersects({11, 20, 0, 10}));
    EXPECT_FALSE(a.intersects({0, 10, -5, -1}));
    CUepRect moved = a;
    moved.move(3, -2);
    EXPECT_EQ(moved, (CUepRect{3, 13, -2, 8}));
}

// Corners at the ends of 32 bits, as a design read from a file may have them.
TEST(UepRect, SizesAndMovesSaturateAtTheEndsOf32Bits) {
    const CUepRect whole{INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX};
    // The true width is 2^32, which 32 bits cannot hold, so it is clamped instead of wrapping.
    EXPECT_EQ(whole.getWidth(), INT32_MAX);
    EXPECT_EQ(whole.getHeight(), INT32_MAX);
    EXPECT_EQ(whole.getCentreX(), -1);
    CUepRect right = whole;
    // The corners are clamped one by one: left becomes INT32_MIN + INT32_MAX = -1 while right
    // stays at INT32_MAX. A move that saturates therefore changes the size.
    right.move(INT32_MAX, INT32_MIN);
    EXPECT_EQ(right, (CUepRect{-1, INT32_MAX, INT32_MIN, -1}));
    CUepRect left{-10, 10, -10, 10};
    left.move(INT32_MIN, INT32_MAX);
    EXPECT_EQ(left, (CUepRect{INT32_MIN, INT32_MIN + 10, INT32_MAX - 10, INT32_MAX}));
}

// Compares with a tolerance because the sine and cosine of a right angle are not exact in floating
// point. The input point is added to the message, as several calls share one test.
void expectMaps(const CUepTransform& t, double x, double y, double ex, double ey) {
    double ox = 0;
    double oy = 0;
    t.map(x, y, ox, oy);
    EXPECT_NEAR(ox, ex, 1e-9) << x << "," << y;
    EXPECT_NEAR(oy, ey, 1e-9) << x << "," << y;
}

TEST(UepTransform, RotateMirrorScaleTranslate) {
    CUepTransform rotate;
    // Centre first, then the angle in degrees; a positive angle turns +X towards +Y.
    rotate.rotate(0, 0, 90);
    expectMaps(rotate, 1, 0, 0, 1);

    CUepTransform about;
    about.rotate(10, 10, 180);
    expectMaps(about, 0, 0, 20, 20);

    CUepTransform mirror;
    // The flags choose the flipped coordinate: X is reflected about 10, so 3 becomes 2 * 10 - 3 =
    // 17, and Y stays.
    mirror.mirror(10, 0, true, false);
    expectMaps(mirror, 0, 0, 20, 0);
    expectMaps(mirror, 3, 5, 17, 5);
    CUepTransform none;
    none.mirror(10, 10, false, false);
    expectMaps(none, 3, 5, 3, 5);

    CUepTransform scale;
    scale.scale(-1, 2);
    // The recorded scaleX is positive even for a factor of -1; the flip shows in the mapped point.
    EXPECT_EQ(scale.scaleX, 1.0);
    EXPECT_EQ(scale.scaleY, 2.0);
    expectMaps(scale, 3, 5, -3, 10);

    // The scale is applied after the translation already held.
    CUepTransform moved;
    moved.translate(5, -5);
    moved.scale(2, 2);
    // (1 + 5) * 2 = 12 and (1 - 5) * 2 = -8. Scaling before the translation would give 7 and -3.
    expectMaps(moved, 1, 1, 12, -8);
}

TEST(UepTransform, MultiplyAppliesOtherFirstAndInvertUndoes) {
    CUepTransform shift;
    shift.translate(10, 0);
    CUepTransform turn;
    turn.rotate(0, 0, 90);
    CUepTransform t = turn;
    t.multiply(shift);  // shift first, then turn
    // The origin is shifted to (10, 0) and then turned to (0, 10). In the other order it would end
    // at (10, 0).
    expectMaps(t, 0, 0, 0, 10);

    CUepTransform scaled;
    scaled.scale(2, 3);
    CUepTransform combined = t;
    combined.multiply(scaled);
    EXPECT_EQ(combined.scaleX, 2.0);
    EXPECT_EQ(combined.scaleY, 3.0);

    CUepTransform inverse = combined;
    inverse.invert();
    // Inverting puts the recorded scale back to 1, not to 1/2, although the matrix does undo the
    // scaling: (7, -4) maps to (12, 24) and back.
    EXPECT_EQ(inverse.scaleX, 1.0);
    double x = 0;
    double y = 0;
    combined.map(7, -4, x, y);
    expectMaps(inverse, x, y, 7, -4);

    CUepTransform singular;
    // With m11 at 0 the matrix has no inverse, and invert must leave it as it was, translation
    // included.
    singular.m11 = 0;
    singular.tx = 4;
    singular.invert();
    EXPECT_EQ(singular.m11, 0.0);
    EXPECT_EQ(singular.tx, 4.0);
}

TEST(UepRecalcParams, NeedsRecalculation) {
    CUepRecalcParams params;
    EXPECT_FALSE(params.needsRecalculation());
    params.density = 0.8f;
    EXPECT_TRUE(params.needsRecalculation());
    // Takes the present values as the new reference, so the changed density no longer counts as a
    // change.
    params.markUpToDate();
    EXPECT_FALSE(params.needsRecalculation());
    CUepRecalcParams length;
    // Switching the flag is enough; no length has to be set.
    length.stitchLengthEnabled = true;
    EXPECT_TRUE(length.needsRecalculation());
}

// Counts its own destruction in an int of the test, which must outlive the iterator.
class CountedIterator : public CSimpleStitchIterator {
public:
    explicit CountedIterator(int* deleted) : deleted_(deleted) {}
    ~CountedIterator() override { ++*deleted_; }

private:
    int* deleted_;
};

TEST(IteratorAccess, LastHolderDeletesOnce) {
    int deleted = 0;
    {
        CStitchIteratorAccess first(new CountedIterator(&deleted));
        EXPECT_EQ(first->getRefCount(), 1);
        {
            CStitchIteratorAccess second(first);
            CStitchIteratorAccess third;
            third = second;
            EXPECT_EQ(first->getRefCount(), 3);
            // Assigning the pointer already held must not disturb the count, or the iterator could
            // be deleted while in use.
            third = second.get();  // the same one: nothing changes
            EXPECT_EQ(first->getRefCount(), 3);
        }
        EXPECT_EQ(deleted, 0);
        EXPECT_EQ(first->getRefCount(), 1);
    }
    EXPECT_EQ(deleted, 1);

    // Assigning another iterator releases the old one.
    CStitchIteratorAccess holder(new CountedIterator(&deleted));
    // The first iterator loses its only holder here, which takes the count from 1 to 2. The new
    // one lives until the test ends.
    holder = new CountedIterator(&deleted);
    EXPECT_EQ(deleted, 2);
}

TEST(IteratorAccessDeath, ReleaseAtZeroIsFatal) {
    // No holder has taken a reference, so the count is still zero when release is called.
    CSimpleStitchIterator iterator;
    EXPECT_DEATH(iterator.release(), "");
}

TEST(SimpleStitchIterator, WalksAddedStitches) {
    CStitchIteratorAccess holder(new CSimpleStitchIterator);
    auto* simple = static_cast<CSimpleStitchIterator*>(holder.get());
    simple->addStitch(1, 2, 0);
    simple->addStitch(3, 4, 1);
    simple->addStitch(5, 6, 4);
    EXPECT_EQ(holder->getCount(), 3);

    struct Expected {
        float x, y;
        int function;
        bool notJump, notStop, trim;
    };
    // Function 1 is the jump. Function 4 is reported by isFunction4or5 yet still counts as neither
    // jump nor stop.
    const Expected table[] = {{1, 2, 0, true, true, false}, {3, 4, 1, false, true, false}, {5, 6, 4, true, true, true}};
    for (const Expected& e : table) {
        IStitchCoord* c = holder->next();
        ASSERT_NE(c, nullptr);
        float x = 0;
        float y = 0;
        c->getPosition(&x, &y);
        EXPECT_EQ(x, e.x);
        EXPECT_EQ(y, e.y);
        EXPECT_EQ(c->getFunction(), e.function);
        EXPECT_EQ(c->isNotJump(), e.notJump);
        EXPECT_EQ(c->isNotStop(), e.notStop);
        EXPECT_EQ(c->isFunction4or5(), e.trim);
    }
    EXPECT_EQ(holder->next(), nullptr);
    EXPECT_EQ(holder->getCount(), 3);

    simple->addStitch(7, 8, 2);
    // After the null the walk begins again at the first stitch, function 0, not at the one just
    // added with function 2. next has by then moved on, so getCurrent already gives the second
    // stitch, function 1.
    IStitchCoord* again = holder->next();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getFunction(), 0);
    EXPECT_EQ(holder->getCurrent()->getFunction(), 1);
}

TEST(SimpleStitchIteratorDeath, NextWithFlagsIsNotOffered) {
    CSimpleStitchIterator iterator;
    unsigned char dx = 0;
    unsigned char dy = 0;
    int code = 0;
    EXPECT_DEATH(iterator.nextWithFlags(&dx, &dy, &code), "");
}

class NullEngine : public IUepMGR {
public:
    ICombinedDesign* getCombinedDesign() override { return nullptr; }
    uint32_t getFreeStitchCount() override { return 0; }
    ICombinedDesign* createCombinedDesign() override { return nullptr; }
};

TEST(UepMGRDeath, OnlyOneEngineAndNeverNull) {
    EXPECT_DEATH(IUepMGR::setInstance(nullptr), "");
    IUepMGR::setInstance(new NullEngine);
    ASSERT_NE(IUepMGR::getInstance(), nullptr);
    // The second engine is refused in the child process, so the first stays installed here until
    // deleteInstance clears the pointer.
    EXPECT_DEATH(IUepMGR::setInstance(new NullEngine), "");
    IUepMGR::deleteInstance();
    EXPECT_EQ(IUepMGR::getInstance(), nullptr);
}

}  // namespace

}  // namespace uepi_tests
