/*
 * The cases drive CParamIdKeySet mostly through a helper that walks the set into a vector, so one
 * comparison covers both content and ascending order. They go from an empty set through the
 * iterator's own protocol, repeated inserts and set algebra to ids outside 0 to 703, which end the
 * process.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pari/cparamidkeyset.h"
#include "support/servicetable.h"

namespace pari_tests {

using PARI::CParamIdKeySet;

namespace {
// findNext moves to a member and reports whether there is one, and next then hands out that id, so
// the two must alternate.
std::vector<int32_t> walk(const CParamIdKeySet& set) {
    std::vector<int32_t> ids;
    CParamIdKeySet::CIterator it;
    set.begin(it);
    while (set.findNext(it)) ids.push_back(set.next(it));
    return ids;
}
}  // namespace

TEST(ParamIdKeySet, EmptyAndWalkOrder) {
    CParamIdKeySet set;
    EXPECT_TRUE(set.isEmpty());
    EXPECT_TRUE(walk(set).empty());
    set.insert(684);
    set.insert(0);
    set.insert(31);
    EXPECT_EQ(walk(set), (std::vector<int32_t>{0, 31, 684}));
    // The 99 has to vanish: toVector replaces the vector's content and does not append.
    std::vector<int32_t> v{99};
    set.toVector(v);
    EXPECT_EQ(v, (std::vector<int32_t>{0, 31, 684}));
    EXPECT_FALSE(set.contains(703));
    set.insert(703);
    EXPECT_TRUE(set.contains(703));
    EXPECT_EQ(walk(set).back(), 703);
}

TEST(ParamIdKeySet, WalkVisitsEveryBitPattern) {
    // Ids spread over bytes and words, including the last bit of a byte and of a word.
    const std::vector<int32_t> ids{1, 7, 8, 15, 16, 23, 24, 31, 32, 63, 64, 300, 671, 700, 703};
    CParamIdKeySet set(ids);
    EXPECT_EQ(walk(set), ids);
    CParamIdKeySet::CIterator it;
    set.begin(it);
    ASSERT_TRUE(set.findNext(it));
    EXPECT_EQ(set.next(it), 1);
    EXPECT_EQ(set.next(it), 1);  // next alone does not search
    set.begin(it);
    while (set.findNext(it)) set.next(it);
    // A finished walk stays finished, and currentId rests at -1.
    EXPECT_FALSE(set.findNext(it));
    EXPECT_EQ(it.currentId, -1);
}

TEST(ParamIdKeySet, InsertEraseIdempotent) {
    CParamIdKeySet set(std::vector<int32_t>{5, 5, 9});
    EXPECT_EQ(walk(set), (std::vector<int32_t>{5, 9}));
    CParamIdKeySet copy = set;
    copy.erase(6);
    EXPECT_TRUE(copy == set);
    copy.insert(9);
    EXPECT_TRUE(copy == set);
    set.assign({});
    EXPECT_TRUE(set.isEmpty());
}

TEST(ParamIdKeySet, Algebra) {
    const CParamIdKeySet a(std::vector<int32_t>{1, 2, 3});
    const CParamIdKeySet b(std::vector<int32_t>{2, 3, 4});
    EXPECT_EQ(walk(a | b), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(walk(a & b), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(walk(a - b), (std::vector<int32_t>{1}));
    EXPECT_EQ(walk(b - a), (std::vector<int32_t>{4}));
    EXPECT_EQ(walk(a), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(walk(b), (std::vector<int32_t>{2, 3, 4}));
    // The compound operators return c itself: {1, 2, 3} grows to {1, 2, 3, 4}, then loses 1.
    CParamIdKeySet c = a;
    (c |= b) -= CParamIdKeySet(std::vector<int32_t>{1});
    EXPECT_EQ(walk(c), (std::vector<int32_t>{2, 3, 4}));
}

TEST(ParamIdKeySetDeath, IdsOutsideTheRangeAreFatal) {
    CParamIdKeySet set;
    // 703 is still accepted, so 704 and -1 are the nearest ids outside the range.
    EXPECT_DEATH(set.insert(704), "");
    EXPECT_DEATH(set.insert(-1), "");
    EXPECT_DEATH(set.erase(-1), "");
    EXPECT_DEATH((void)set.contains(704), "");
}

}  // namespace pari_tests
