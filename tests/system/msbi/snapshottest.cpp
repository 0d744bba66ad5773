// Stitch snapshots: building and reading the carriers, copies that share
// patterns, stretching on a private copy, and message 27 on the bus.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "support/threadrunner.h"
#include "framework/omthread.h"
#include "mmu/crcptr.h"
#include "msb/cmsgbus.h"
#include "msbi/cmsgbusclient.h"
#include "msbi/cmsgsewstitchsnapshot.h"
#include "msbi/cmsgsrccommand.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/csewstitch.h"
#include "msgi/imsgchannel.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"

namespace msbi_tests {

using namespace MSBI;
using MMU::CRcPtr;
using msgitest::Log;
using msgitest::Threads;
using PARI::CParameter;
using PARI::CVariant;

namespace {

// Every relY of a pattern, segment by segment, in order.
std::vector<int32_t> relYs(const CSewPatternStitches& pattern) {
    std::vector<int32_t> out;
    // The position is kept in the iterator, outside the pattern, so the same pattern can be walked
    // by several callers at once.
    auto segments = pattern.getSegmentIterator();
    CRcPtr<CSewSegmentStitches> segment;
    // Each call puts a counted reference to the next segment into the second argument and returns
    // false at the end.
    while (pattern.getNextSegment(segments, segment)) {
        auto stitches = segment->getStitchIterator();
        while (const CSewStitch* stitch = segment->getNextStitch(stitches)) out.push_back(stitch->getRelY());
    }
    return out;
}

// The result holds counted references, so the patterns stay alive even if the combination is
// cleared, for as long as the caller keeps the vector. Keep this in mind when checking
// TrackedSet::holders(): a stored result can keep patterns counted.
std::vector<CRcPtr<CSewPatternStitches>> patternsOf(const CSewCombinationStitches& combination) {
    std::vector<CRcPtr<CSewPatternStitches>> out;
    auto it = combination.getPatternIterator();
    CRcPtr<CSewPatternStitches> pattern;
    while (combination.getNextPattern(it, pattern)) out.push_back(pattern);
    return out;
}

std::tuple<int32_t, int32_t, int32_t, int32_t> boxOf(const CSewCombinationStitches& combination) {
    // Starts from -1 so that a value left unwritten shows up: an empty combination must write four
    // zeros.
    int32_t minX = -1, minY = -1, maxX = -1, maxY = -1;
    combination.getBoundingBox(minX, minY, maxX, maxY);
    return {minX, minY, maxX, maxY};
}

// A pattern parameter whose reference count tells how many pattern copies
// of its set are alive (besides the test's own reference).
struct TrackedSet {
    TrackedSet() : parameter(new CParameter(59, new CVariant(int32_t{2}))) {
        set.addParameter(parameter);
        // Taken after the set has its reference, so the references of the test and the set are
        // part of the baseline. holders() therefore starts at 0 and goes up by one for each
        // pattern built with this set.
        baseline = parameter->getRefCount();
    }
    // build() makes two patterns from the set, giving 2. Copying a combination shares its patterns
    // and leaves the number as it is; a private copy of a pattern adds 1.
    uint32_t holders() const { return parameter->getRefCount() - baseline; }
    CRcPtr<CParameter> parameter;
    uint32_t baseline = 0;
    PARI::CReadParamSet set;  // shares the parameter itself
};

// Two patterns: the first with segments (0, 1) of stitches relY 10/-20 and
// 5/6/7, the second with one segment of relY 3 and -3.
void build(CSewCombinationStitches& combination, const PARI::IParameterSet* parameters) {
    combination.setName("Combination");
    // The returned pointers are used for filling in the content and are not deleted here; the
    // pattern stays with the combination, the segment with its pattern.
    CSewPatternStitches* first = combination.addPattern(0, 1, parameters, "first");
    // Without further arguments a segment is repeated once and its name reads as (undefined).
    CSewSegmentStitches* a = first->addSegment(1);
    a->addStitch(4, 10, 100, 200, true, true);
    // The last argument of addStitch, the move reset, is false when left out, as here; the next
    // stitch sets it.
    a->addStitch(-2, -20, 0, 65535, false, false, true);
    CSewSegmentStitches* b = first->addSegment(2, 1, "b");
    for (int32_t y : {5, 6, 7}) b->addStitch(1, y, 0, 0, false, true);
    CSewPatternStitches* second = combination.addPattern(1, 2, parameters);
    CSewSegmentStitches* c = second->addSegment(3);
    c->addStitch(0, 3, 0, 0, false, true);
    c->addStitch(0, -3, 0, 0, false, true);
}

}  // namespace

TEST(SnapshotCarriers, NewCombinationAndBuiltContent) {
    CSewCombinationStitches combination;
    EXPECT_EQ(0, combination.getPatternCount());
    EXPECT_EQ(1.0, combination.getStretchFactor());
    EXPECT_EQ("(undefined)", combination.getName());
    EXPECT_TRUE(combination.exceedsLimits());
    EXPECT_TRUE(combination.isWholeCombination());
    int32_t x = -1, y = -1;
    combination.getStartPosition(x, y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
    EXPECT_EQ(std::make_tuple(0, 0, 0, 0), boxOf(combination));
    // With no pattern at index 0 the call reports false instead of asserting.
    EXPECT_FALSE(combination.stretchPattern(0, 2.0));  // no pattern

    build(combination, nullptr);
    EXPECT_EQ(2, combination.getPatternCount());
    const auto patterns = patternsOf(combination);
    ASSERT_EQ(2u, patterns.size());
    EXPECT_EQ("first", patterns[0]->getName());
    EXPECT_EQ("(undefined)", patterns[1]->getName());
    EXPECT_EQ(1, patterns[1]->getKey());
    EXPECT_EQ(2, patterns[1]->getValue());
    EXPECT_EQ((std::vector<int32_t>{10, -20, 5, 6, 7}), relYs(*patterns[0]));

    // Walks by hand instead of through relYs(), to see the fields of single segments and stitches
    // and the end of each walk.
    auto segments = patterns[0]->getSegmentIterator();
    CRcPtr<CSewSegmentStitches> segment;
    ASSERT_TRUE(patterns[0]->getNextSegment(segments, segment));
    EXPECT_EQ(1, segment->getKey());
    EXPECT_EQ(1, segment->getValue());
    EXPECT_EQ("(undefined)", segment->getName());
    auto stitches = segment->getStitchIterator();
    const CSewStitch* s = segment->getNextStitch(stitches);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(
        std::make_tuple(4, 10, 100u, 200u, true, true),
        std::make_tuple(s->getRelX(), s->getRelY(), s->getXBalance(), s->getYBalance(), s->isSkip(), s->isInRangeX()));
    EXPECT_FALSE(s->isMoveReset());
    s = segment->getNextStitch(stitches);
    ASSERT_NE(nullptr, s);
    // The largest 16-bit value must come back as 65535 and not as a negative number.
    EXPECT_EQ(65535u, s->getYBalance());
    EXPECT_FALSE(s->isInRangeX());
    EXPECT_TRUE(s->isMoveReset());
    // Null marks the end of the stitches; the segment iterator is separate and moves on to the
    // second segment below.
    EXPECT_EQ(nullptr, segment->getNextStitch(stitches));
    ASSERT_TRUE(patterns[0]->getNextSegment(segments, segment));
    EXPECT_EQ("b", segment->getName());
    EXPECT_FALSE(patterns[0]->getNextSegment(segments, segment));

    // Stitch counts: out-of-range indices are not errors.
    const std::tuple<int32_t, int32_t, uint16_t> counts[] = {
        {0, 0, 2}, {0, 1, 3}, {1, 0, 2}, {0, 5, 0}, {0, 2, 0}, {2, 0, 0}, {-1, 0, 0}, {0, -1, 0},
    };
    // The zeros cover an index equal to the count, one far past it and a negative one, for
    // patterns as well as segments.
    for (const auto& [p, s2, expected] : counts)
        EXPECT_EQ(expected, combination.getSegmentStitchCount(p, s2)) << p << "/" << s2;

    combination.clear();
    EXPECT_EQ(0, combination.getPatternCount());
    EXPECT_TRUE(patternsOf(combination).empty());
    // clear() drops the patterns but leaves the name.
    EXPECT_EQ("Combination", combination.getName());
}

TEST(SnapshotCarriers, BoundingBoxWalksEachStitchOnceAndExtentRepeatsSegments) {
    CSewCombinationStitches combination;
    CSewPatternStitches* pattern = combination.addPattern(0, 1, nullptr);
    // The 3 is the repeat count. The bounding box ignores it, while the extent plays the segment
    // three times.
    CSewSegmentStitches* segment = pattern->addSegment(0, 3);
    segment->addStitch(10, 5, 0, 0, false, true);
    segment->addStitch(10, 5, 0, 0, false, true);
    // Positions (10, 5), (20, 10) from the start at (0, 0).
    EXPECT_EQ(std::make_tuple(0, 0, 20, 10), boxOf(combination));
    int32_t width = -1, height = -1;
    pattern->getExtent(width, height);
    // Three runs: y moves by 5 in each run's second stitch; x stays at 10 (a
    // run's first stitch sets x, its last stitch does not move it).
    EXPECT_EQ(0, width);
    EXPECT_EQ(15, height);

    CSewPatternStitches* once = combination.addPattern(1, 1, nullptr);
    CSewSegmentStitches* single = once->addSegment(0, 1);
    single->addStitch(10, 5, 0, 0, false, true);
    single->addStitch(10, 5, 0, 0, false, true);
    // With a single run the height is a third of the one above: only the second stitch moves y, by
    // 5.
    once->getExtent(width, height);
    EXPECT_EQ(0, width);
    EXPECT_EQ(5, height);
    // The second pattern continues from (20, 10): (30, 15), (40, 20).
    EXPECT_EQ(std::make_tuple(0, 0, 40, 20), boxOf(combination));
}

// The extent is the span between the smallest and largest position reached. The first stitch of a
// run sets x and leaves y alone, the last one moves only y, and those between move both. Thus a
// single stitch at (7, -4) has no extent at all.
TEST(SnapshotCarriers, ExtentOfSeveralSegments) {
    struct Case {
        const char* what;
        std::vector<std::tuple<uint16_t, std::vector<std::pair<int32_t, int32_t>>>> segments;
        int32_t width, height;
    };
    // In the case of the middle stitches x goes 0, 3, 7 and the last stitch's 100 is left out, so
    // the width is 7; y goes 0, 1, 2, -7, so the height is 9. In the case of the single-stitch
    // runs x is set to 4 and then to -6, giving 10, and y never moves.
    const Case cases[] = {
        {"no segment", {}, 0, 0},
        {"empty segment", {{1, {}}}, 0, 0},
        {"one stitch", {{1, {{7, -4}}}}, 0, 0},
        {"middle stitches move x", {{1, {{0, 0}, {3, 1}, {4, 1}, {100, -9}}}}, 7, 9},
        {"negative moves", {{1, {{0, 0}, {-5, -2}, {0, 0}}}}, 5, 2},
        // The second segment's first stitch sets x to 2; the first segment
        // reached x 6.
        {"next segment sets x", {{1, {{0, 0}, {6, 1}, {9, 1}}}, {1, {{2, 0}, {0, 3}}}}, 6, 5},
        {"repeat 0 adds nothing", {{1, {{0, 0}, {5, 5}, {0, 0}}}, {0, {{-50, 0}, {0, -80}}}}, 5, 5},
        {"single-stitch runs set x", {{3, {{4, 9}}}, {1, {{-6, 0}}}}, 10, 0},
    };
    for (const Case& c : cases) {
        // The pattern is used on its own here, without a combination around it.
        CSewPatternStitches pattern(0, 1, nullptr);
        for (const auto& [repeat, stitches] : c.segments) {
            CSewSegmentStitches* segment = pattern.addSegment(0, repeat);
            for (const auto& [x, y] : stitches) segment->addStitch(x, y, 0, 0, false, true);
        }
        int32_t width = -1, height = -1;
        pattern.getExtent(width, height);
        EXPECT_EQ(c.width, width) << c.what;
        EXPECT_EQ(c.height, height) << c.what;
    }
}

TEST(SnapshotCarriers, PatternTypeFromTheTemporaryLayer) {
    struct Case {
        const char* what;
        // A factory instead of a finished parameter, so that a parameter is made only when its
        // case runs and belongs to the set of that case.
        std::function<CParameter*()> make;  // null: the set lacks parameter 59
        int32_t expected;
    };
    // A temporary value wins over the default, 7 over 2, and a float loses its fraction, 3.9
    // giving 3. The fallback is 4, used when the parameter is absent, has no value or holds text.
    const Case cases[] = {
        {"no parameter 59", nullptr, 4},
        {"default only", [] { return new CParameter(59, new CVariant(int32_t{2})); }, 2},
        {"temporary value",
         [] {
             auto* p = new CParameter(59, new CVariant(int32_t{2}));
             p->setTempValue(new CVariant(int32_t{7}));
             return p;
         },
         7},
        {"float value", [] { return new CParameter(59, new CVariant(3.9f)); }, 3},
        {"null value", [] { return new CParameter(59); }, 4},
        {"text value", [] { return new CParameter(59, new CVariant("zigzag")); }, 4},
    };
    for (const Case& c : cases) {
        PARI::CRwParamSet set;
        // An unrelated parameter is put in first: a result of 9 would show that the lookup had not
        // gone by the number 59.
        set.addParameter(CRcPtr<CParameter>(new CParameter(1, new CVariant(int32_t{9}))));
        if (c.make) set.addParameter(CRcPtr<CParameter>(c.make()));
        CSewPatternStitches pattern(0, 1, &set);
        set.clear();  // the pattern keeps its own copy of the set
        EXPECT_EQ(c.expected, pattern.getLongParameterOrDefault()) << c.what;
    }
    CSewPatternStitches withoutSet(0, 1, nullptr);
    // A pattern built without any set gives the same fallback.
    EXPECT_EQ(4, withoutSet.getLongParameterOrDefault());
}

TEST(SnapshotCarriers, CopiesShareThePatternsAndOutliveTheSource) {
    TrackedSet tracked;
    CSewCombinationStitches source;
    build(source, &tracked.set);
    // These three are set away from their defaults to show what travels with a copy: the stretch
    // factor does, the two flags do not, and the target keeps its own name.
    source.setStretchFactor(2.5);
    source.setExceedsLimits(false);
    source.setWholeCombination(false);
    EXPECT_EQ(2u, tracked.holders());

    CRcPtr<CSewCombinationStitches> copy(new CSewCombinationStitches());
    copy->setName("kept");
    copy->addPattern(9, 1, nullptr);  // cleared by the copy
    source.copyTo(*copy);
    EXPECT_EQ(2, copy->getPatternCount());
    EXPECT_EQ(2.5, copy->getStretchFactor());
    EXPECT_EQ("kept", copy->getName());
    EXPECT_TRUE(copy->exceedsLimits());
    EXPECT_TRUE(copy->isWholeCombination());
    // The same address on both sides shows that the pattern itself is shared.
    EXPECT_EQ(patternsOf(source)[0].get(), patternsOf(*copy)[0].get());
    EXPECT_EQ(2u, tracked.holders());  // shared, not duplicated

    source.clear();
    // Rebuilt without the tracked set, so the two holders counted next can only be the patterns
    // kept alive by the copy.
    build(source, nullptr);  // the sender rebuilds at once
    EXPECT_EQ(2u, tracked.holders());
    EXPECT_EQ((std::vector<int32_t>{10, -20, 5, 6, 7}), relYs(*patternsOf(*copy)[0]));
    EXPECT_EQ(3, copy->getSegmentStitchCount(0, 1));

    // If copyTo cleared its target without regard to this case, it would empty its own source
    // here.
    copy->copyTo(*copy);  // onto itself: nothing lost
    EXPECT_EQ(2, copy->getPatternCount());
    // Drops the last reference to the copy, and with it the last references to the two tracked
    // patterns.
    copy.release();
    EXPECT_EQ(0u, tracked.holders());
}

// Each relY is multiplied by the new factor divided by the stored one, and the fraction is cut
// off. From 2.0 to 3.0 the ratio is 1.5: 10 gives 15, -20 gives -30, 5 gives 7 and 7 gives 10.
TEST(SnapshotCarriers, StretchScalesByTheRatioOfNewToStoredFactor) {
    struct Case {
        const char* what;
        bool whole;
        double stored;
        int32_t index;
        double factor;
        bool result;
        double storedAfter;
        std::vector<int32_t> firstAfter;
    };
    const std::vector<int32_t> before{10, -20, 5, 6, 7};
    // The result and the stored factor do not always go together. A stored 0 allows no ratio, so
    // nothing changes, yet the call returns true. A bad index returns false but the new factor is
    // stored all the same. When the combination is not whole, the call is refused before anything
    // is stored.
    const Case cases[] = {
        {"2.0 to 3.0", true, 2.0, 0, 3.0, true, 3.0, {15, -30, 7, 9, 10}},
        {"stored 0", true, 0.0, 0, 3.0, true, 0.0, before},
        {"same factor", true, 2.0, 0, 2.0, true, 2.0, before},
        {"other pattern", true, 2.0, 1, 1.0, true, 1.0, before},
        {"one-pattern snapshot", false, 2.0, 0, 3.0, false, 2.0, before},
        {"no such pattern", true, 2.0, 2, 3.0, false, 3.0, before},
        {"negative index", true, 2.0, -1, 3.0, false, 3.0, before},
        {"to zero", true, 2.0, 0, 0.0, true, 0.0, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CSewCombinationStitches combination;
        build(combination, nullptr);
        // Set after build() and before the stretch, since the flag decides whether the stretch is
        // allowed.
        combination.setWholeCombination(c.whole);
        combination.setStretchFactor(c.stored);
        EXPECT_EQ(c.result, combination.stretchPattern(c.index, c.factor)) << c.what;
        EXPECT_EQ(c.storedAfter, combination.getStretchFactor()) << c.what;
        // Looks at the first pattern in every case, so stretching index 1 must leave these values
        // as they were.
        EXPECT_EQ(c.firstAfter, relYs(*patternsOf(combination)[0])) << c.what;
    }

    // Truncation toward zero, and no overflow at the ends of the range.
    CSewCombinationStitches combination;
    CSewSegmentStitches* segment = combination.addPattern(0, 1, nullptr)->addSegment(0);
    // With a ratio of 1.5, 3 becomes 4.5 and then 4, and -3 becomes -4, so the cut is toward zero
    // on both sides. The two limits would leave the 32-bit range and stay at its ends instead of
    // wrapping.
    for (int32_t y : {3, -3, 1, INT32_MAX, INT32_MIN}) segment->addStitch(0, y, 0, 0, false, true);
    combination.setStretchFactor(2.0);
    EXPECT_TRUE(combination.stretchPattern(0, 3.0));
    EXPECT_EQ((std::vector<int32_t>{4, -4, 1, INT32_MAX, INT32_MIN}), relYs(*patternsOf(combination)[0]));

    // A pattern without segments cannot be stretched.
    CSewCombinationStitches bare;
    bare.addPattern(0, 1, nullptr);
    bare.setStretchFactor(2.0);
    EXPECT_FALSE(bare.stretchPattern(0, 3.0));
    // As with a bad index, the factor is stored although the call failed.
    EXPECT_EQ(3.0, bare.getStretchFactor());
}

TEST(SnapshotCarriers, PatternScaleYUpToASegment) {
    CSewPatternStitches empty(0, 1, nullptr);
    EXPECT_FALSE(empty.scaleY(-1, 2.0));
    // The index names the last segment to scale, counting from 0. With -1 or an index past the end
    // the whole pattern is scaled; index 1 turns 1, 2, 3 into 2, 4, 3.
    const std::pair<int32_t, std::vector<int32_t>> cases[] = {
        {-1, {2, 4, 6}},
        {0, {2, 2, 3}},
        {1, {2, 4, 3}},
        {7, {2, 4, 6}},
    };
    for (const auto& [index, expected] : cases) {
        CSewPatternStitches pattern(0, 1, nullptr);
        // Each stitch gets a segment of its own, so each number in the result stands for one
        // segment.
        for (int32_t y : {1, 2, 3}) pattern.addSegment(0)->addStitch(0, y, 0, 0, false, true);
        EXPECT_TRUE(pattern.scaleY(index, 2.0));
        EXPECT_EQ(expected, relYs(pattern)) << index;
    }
}

TEST(SnapshotCarriers, StretchAfterSendingLeavesEarlierCopiesUnchanged) {
    TrackedSet tracked;
    CSewCombinationStitches sender;
    build(sender, &tracked.set);
    sender.setStretchFactor(1.0);
    auto* message = new CMsgSewStitchSnapShot(sender, true);
    // No bus handles this message, so the test holds the reference itself and gives it back with
    // release() below.
    message->addRef();
    // Kept to compare addresses. The message still holds this pattern, so its address cannot be
    // reused for the private copy.
    CSewPatternStitches* sent = patternsOf(sender)[0].get();

    ASSERT_TRUE(sender.stretchPattern(0, 2.0));
    const auto own = patternsOf(sender);
    EXPECT_NE(sent, own[0].get());  // a private copy took the pattern's place
    EXPECT_EQ((std::vector<int32_t>{20, -40, 10, 12, 14}), relYs(*own[0]));
    EXPECT_EQ("first", own[0]->getName());
    // The private copy takes over the name and the parameters as well as the stitches.
    EXPECT_EQ(2, own[0]->getLongParameterOrDefault());
    EXPECT_EQ(3, sender.getSegmentStitchCount(0, 1));
    EXPECT_EQ(own[1].get(), patternsOf(*message->getCombination())[1].get());  // the other one stays shared

    const auto copied = patternsOf(*message->getCombination());
    EXPECT_EQ(sent, copied[0].get());
    EXPECT_EQ((std::vector<int32_t>{10, -20, 5, 6, 7}), relYs(*copied[0]));
    // The message keeps the factor it was sent with, so its factor and its stitches still belong
    // together.
    EXPECT_EQ(1.0, message->getCombination()->getStretchFactor());
    // Three patterns hold a copy of the set: the one sent, its stretched private copy, and the
    // second one, which both combinations share.
    EXPECT_EQ(3u, tracked.holders());

    message->release();
    EXPECT_EQ(3u, tracked.holders());  // copied[0] still holds the sent pattern
}

TEST(SnapshotCarriers, ReferencesTakenAndDroppedOnManyThreads) {
    // Readers on their own threads hold and drop copies while the sender
    // stretches, clears and rebuilds its combination: every reader sees the
    // combination as it was sent, and everything goes when the last holder lets go.
    TrackedSet tracked;
    CSewCombinationStitches sender;
    build(sender, &tracked.set);
    constexpr int kReaders = 4;
    constexpr int kRounds = 50;
    std::vector<CMsgSewStitchSnapShot*> messages;
    for (int i = 0; i < kReaders; ++i) {
        messages.push_back(new CMsgSewStitchSnapShot(sender, i % 2 == 0));
        // One reference for each reader, who gives it back when finished; the test does not touch
        // the message after that.
        messages.back()->addRef();
    }
    // Readers count mismatches here, and the test thread checks the total once after the joins.
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < kReaders; ++i) {
        // The message pointer is copied into the lambda because i changes as the loop goes on.
        readers.emplace_back([&wrong, message = messages[i]] {
            for (int round = 0; round < kRounds; ++round) {
                CRcPtr<CSewCombinationStitches> combination = message->getCombination();
                const auto patterns = patternsOf(*combination);
                // The box follows from the positions, added up from (0, 0): (4, 10), (2, -10), (3,
                // -5), (4, 1), (5, 8) for the first pattern, then (5, 11), (5, 8) for the second.
                // So x runs from 0 to 5 and y from -10 to 11.
                if (patterns.size() != 2 || relYs(*patterns[0]) != std::vector<int32_t>{10, -20, 5, 6, 7} ||
                    boxOf(*combination) != std::make_tuple(0, -10, 5, 11)) {
                    ++wrong;
                }
            }
            // Released on the reader's own thread, so the final references to a sent pattern can
            // go on any of the four.
            message->release();
        });
    }
    for (int round = 0; round < kRounds; ++round) {
        // Starting each round from 1.0 keeps the ratios the same: 2.0 / 1.0 for the first pattern,
        // then 4.0 / 2.0 for the second.
        sender.setStretchFactor(1.0);
        // In the first round the patterns are still shared with the messages, so the stretch must
        // not touch them in place while readers walk them. Later rounds work on freshly built
        // patterns.
        EXPECT_TRUE(sender.stretchPattern(0, 2.0));
        EXPECT_TRUE(sender.stretchPattern(1, 4.0));
        sender.clear();
        build(sender, &tracked.set);
    }
    // All readers must be done before the counts below mean anything.
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(0, wrong.load());
    // The messages and their patterns are gone; what is left are the two patterns of the sender's
    // last build.
    EXPECT_EQ(2u, tracked.holders());
    sender.clear();
    EXPECT_EQ(0u, tracked.holders());
}

TEST(SnapshotCarriersDeath, PoolsRefuseOtherSizesAndSegmentsCountTo65535) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    // operator new is called directly, so the size can be chosen freely and no object is
    // constructed. A size other than that of the class itself is refused, larger or smaller.
    EXPECT_DEATH(CSewCombinationStitches::operator new(sizeof(CSewCombinationStitches) + 8), "Assertion failed");
    EXPECT_DEATH(CSewPatternStitches::operator new(sizeof(CSewPatternStitches) - 1), "Assertion failed");
    EXPECT_DEATH(CSewSegmentStitches::operator new(1), "Assertion failed");
    EXPECT_DEATH(CSewStitch::operator new(sizeof(CSewStitch) * 2), "Assertion failed");

    CSewSegmentStitches segment(0);
    // Fills the segment to 65535 stitches, the most a 16-bit count can hold. One more is refused
    // with an assertion and does not wrap the count to 0.
    for (int i = 0; i < 65535; ++i) segment.addStitch(0, 1, 0, 0, false, true);
    EXPECT_EQ(65535, segment.getStitchCount());
    EXPECT_DEATH(segment.addStitch(0, 1, 0, 0, false, true), "Assertion failed");
}

namespace {

// The sewing UI's side: keeps its own reference to each snapshot it gets.
class SnapshotClient : public CMsgBusClient {
public:
    SnapshotClient(OMThread* thread, Log<std::string>& log) : CMsgBusClient(thread), log_(log) {}
    const char* getName() override { return "SnapshotClient"; }
    void onMsgSewStitchSnapShot(const CMsgSewStitchSnapShot& message) override {
        // Holds the combination and not the message, so the snapshot outlives the message that
        // brought it.
        kept.push_back(message.getCombination());
        // The entry reads name, type, completeness, number of patterns and, after the @, 1 if this
        // ran on the client's own thread.
        log_.add(std::string(message.getName()) + ":" + std::to_string(message.getType()) + ":" +
                 std::to_string(message.getIsComplete()) + ":" + std::to_string(kept.back()->getPatternCount()) + "@" +
                 std::to_string(msgitest::currentThreadId() == getThread()->getOsThreadId()));
    }
    // Would show up in the log if a client got a command it had not selected; the ui client must
    // never log it.
    void onMsgSrcCommand(const CMsgSrcCommand&) override { log_.add("MsgSrcCommand"); }
    std::vector<CRcPtr<CSewCombinationStitches>> kept;  // touched only on the client's thread

private:
    Log<std::string>& log_;
};

}  // namespace

TEST(SnapshotMessage, DeliveredOnTheBusToClientsThatSelectedType27) {
    MSGI::IMsgChannel::startDelivery();
    Threads threads;
    OMThread* busThread = threads.thread("MSB", 12);
    MSB::CMsgBus* bus = nullptr;
    threads.runOn(busThread, [&] { bus = new MSB::CMsgBus(busThread); });
    ASSERT_TRUE(bus->startBehavior());
    bus->send(new MSB::evInitializeMSB());
    threads.drain();

    Log<std::string> log, otherLog;
    OMThread* uiThread = threads.thread("UI");
    SnapshotClient ui(uiThread, log);
    SnapshotClient other(threads.thread("Other"), otherLog);
    // The two clients select different types on the same bus, so each log also shows what was kept
    // away from its client.
    ui.enable(CMsgSewStitchSnapShot::TYPE, true);
    other.enable(CMsgSrcCommand::TYPE, true);
    for (SnapshotClient* client : {&ui, &other}) {
        ASSERT_TRUE(client->startBehavior());
        bus->subscribeMsgHandler(client, 1);
    }

    TrackedSet tracked;
    CSewCombinationStitches sender;
    build(sender, &tracked.set);
    EXPECT_TRUE(bus->sendMsg(new CMsgSewStitchSnapShot(sender, true)));
    sender.clear();  // at once, while the message is on its way
    // Another key and another number of patterns make the second snapshot easy to tell from the
    // first.
    sender.addPattern(5, 1, nullptr);
    EXPECT_TRUE(bus->sendMsg(new CMsgSewStitchSnapShot(sender, false)));
    EXPECT_TRUE(bus->sendMsg(new CMsgSrcCommand(0)));
    threads.drain();

    // Both snapshots arrive in the order sent, on the client's thread: the first is complete with
    // two patterns, the second is not complete and has one.
    EXPECT_EQ((std::vector<std::string>{"MsgSewStitchSnapShot:27:1:2@1", "MsgSewStitchSnapShot:27:0:1@1"}),
              log.values());
    EXPECT_EQ((std::vector<std::string>{"MsgSrcCommand"}), otherLog.values());
    EXPECT_EQ(2u, tracked.holders());  // the messages are gone; the UI's reference keeps the first copy

    // kept belongs to the UI thread, so it is read and cleared there and not on the test thread.
    threads.runOn(uiThread, [&] {
        // A failed ASSERT leaves only this lambda, not the test; kept would then stay filled and
        // the count of holders below would fail too.
        ASSERT_EQ(2u, ui.kept.size());
        const auto patterns = patternsOf(*ui.kept[0]);
        ASSERT_EQ(2u, patterns.size());
        EXPECT_EQ((std::vector<int32_t>{10, -20, 5, 6, 7}), relYs(*patterns[0]));
        EXPECT_EQ(5, patternsOf(*ui.kept[1])[0]->getKey());
        ui.kept.clear();  // the last references go on the UI thread
    });
    EXPECT_EQ(0u, tracked.holders());

    // The clients leave the bus before it is told to end, and the drain then lets it finish before
    // the clients and threads are destroyed.
    for (SnapshotClient* client : {&ui, &other}) bus->unsubscribeMsgHandler(client);
    bus->send(new MSB::evMSBTerminate());
    threads.drain();
}

}  // namespace msbi_tests
