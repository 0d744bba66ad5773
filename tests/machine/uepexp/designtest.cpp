// Designs read from EXP streams and INF colour data, their scale bookkeeping,
// transforms, clones and colour resequencing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "mmu/poolregistry.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbytestream2obj.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cdesign.h"
#include "uepexp/cstitchcoord.h"
#include "uepexp/cstoplayer.h"
#include "uepi/ithreaddata.h"
#include "testdesigns.h"
#include "support/tracecapture.h"

namespace uepexp_tests {

namespace {

using namespace UEPExp;
using uepexptest::infBlock;
using uepexptest::infRecord;
using uepexptest::Layers;
using uepexptest::Node;

// Bytes come in signed pairs of x and y moves, added to the last position, and a first byte of
// 0x80 makes the pair an escape. Traced for "stitch and jump": 0A 00 sews to (10, 0), 80 02 turns
// the next pair 05 05 into a jump to (15, 5), and 80 81 ends the stream. Each expected node is x,
// y and function, and the node at the origin is there before any move.
TEST(ExpReader, TokenTable) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        Layers expected;
    };
    // In the long jump the high byte comes first and both bytes are signed, so 01 80 is 256 - 128
    // = 128 and FF 00 is -256. A 0x80 in second place is plain data, which is why 05 80 sews by
    // -128 in y. A layer that a colour change opened but that holds just its first node is dropped
    // at the end.
    const Case cases[] = {
        {"empty stream", {}, {}},
        {"stitch and jump", {0x0A, 0x00, 0x80, 0x02, 0x05, 0x05, 0x80, 0x81}, {{{0, 0, 0}, {10, 0, 0}, {15, 5, 1}}}},
        {"leading jump marks the start node",
         {0x80, 0x04, 0x03, 0x00, 0x01, 0x01},
         {{{0, 0, 1}, {3, 0, 1}, {4, 1, 0}}}},
        {"trim and sequin do not move",
         {0x05, 0x00, 0x05, 0x00, 0x80, 0x80, 0x07, 0x00, 0x80, 0x80, 0x20, 0x00},
         {{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 0, 4}, {10, 0, 6}}}},
        {"looping until an escape",
         {0x80, 0xA1, 0x01, 0x01, 0x02, 0x02, 0x80, 0x02, 0x01, 0x00},
         {{{0, 0, 0}, {1, 1, 7}, {3, 3, 7}, {4, 3, 1}}}},
        {"tacking", {0x80, 0xA0, 0x01, 0x00, 0x80, 0x81, 0x01, 0x00}, {{{0, 0, 0}, {1, 0, 8}}}},
        {"long jump with signed bytes", {0x80, 0x82, 0x01, 0x80, 0xFF, 0x00}, {{{0, 0, 0}, {128, -256, 1}}}},
        {"only the first byte escapes", {0x05, 0x80}, {{{0, 0, 0}, {5, -128, 0}}}},
        {"unknown token skipped", {0x01, 0x00, 0x80, 0x55, 0x01, 0x00}, {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}}},
        {"colour change before the end leaves a single node",
         {0x01, 0x00, 0x80, 0x01, 0x02, 0x02},
         {{{0, 0, 0}, {1, 0, 0}}}},
        {"end marker 0x10 stops", {0x01, 0x00, 0x80, 0x10, 0x01, 0x00}, {{{0, 0, 0}, {1, 0, 0}}}},
        {"cut-off pair ends", {0x01, 0x00, 0x02}, {{{0, 0, 0}, {1, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TraceCapture capture;
        CDesign design;
        uepexptest::read(design, c.bytes);
        EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer()), c.expected);
        EXPECT_EQ(design.getNext(), nullptr);
        // Byte 3 is 0x55 just in the unknown token case, so the other cases also prove that no
        // such message is traced. The size test comes first because the empty stream and the short
        // ones have no byte 3.
        EXPECT_EQ(capture.contains("Unknown Token in EXP-Stream"), c.bytes.size() > 3 && c.bytes[3] == 0x55);
    }
}

// The pair after 80 01 is the move to the new layer's first node, which is a jump: from (1, 0) the
// pair 03 04 opens the second layer at (4, 4). A pair of zeros opens the third layer where the
// second one ended.
TEST(ExpReader, ColourChangeStartsALayerWithDerivedColour) {
    CDesign design;
    uepexptest::read(design, {0x01, 0x00, 0x80, 0x01, 0x03, 0x04, 0x02, 0x00, 0x80, 0x01, 0x00, 0x00, 0x01, 0x00});
    EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer()),
              (Layers{{{0, 0, 0}, {1, 0, 0}}, {{4, 4, 1}, {6, 4, 0}}, {{6, 4, 1}, {7, 4, 0}}}));
    CStopLayer* second = design.findStopLayer(1);
    ASSERT_NE(second, nullptr);
    // From this layer to the next one red grows by 60, green by 90 and blue by 80. The wrap is at
    // 255 and not at 256, so a blue of 230 + 80 = 310 ends as 55 and not as 54.
    EXPECT_EQ(second->getRed(), 60);
    EXPECT_EQ(second->getGreen(), 120);
    EXPECT_EQ(second->getBlue(), 230);
    CStopLayer* third = design.findStopLayer(2);
    EXPECT_EQ(third->getRed(), 120);
    EXPECT_EQ(third->getGreen(), 210);
    EXPECT_EQ(third->getBlue(), 55);  // 310 mod 255
    EXPECT_STREQ(third->getBrand(), "Default");
    EXPECT_EQ(design.findStopLayer(3), nullptr);
}

// A colour change without a move, followed at once by 80 80 07 00, separates two designs here
// instead of giving a layer and a trim. The layer just opened does not stay with the first design.
TEST(ExpReader, SeparatorContinuesIntoANewDesign) {
    CCombinedDesign owner;
    auto* design = new CDesign;
    owner.addDesign(design, 0);
    uepexptest::read(*design, {0x02, 0x00, 0x03, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80, 0x80, 0x07, 0x00, 0x80, 0x02, 0x0A,
                               0x00, 0x01, 0x01});
    EXPECT_EQ(uepexptest::layersOf(design->getFirstStopLayer()), (Layers{{{0, 0, 0}, {2, 0, 0}, {5, 0, 0}}}));
    CDesign* next = design->getNext();
    ASSERT_NE(next, nullptr);
    // The following design joins the combination of the one being read, and it gets a higher id.
    EXPECT_EQ(next->getCombinedDesign(), &owner);
    EXPECT_GT(next->getId(), design->getId());
    // The position carries over the separator: the second design starts with a jump at (5, 0),
    // where the first one ended, and its first move of 10 leads to x = 15.
    EXPECT_EQ(uepexptest::layersOf(next->getFirstStopLayer()), (Layers{{{5, 0, 1}, {15, 0, 1}, {16, 1, 0}}}));
}

TEST(ExpReader, LongStreamsKeepEveryNodeAndGiveTheRestBack) {
    // Taken before any node of this test exists, so that the comparison at the end sees just what
    // this test left behind.
    const std::vector<std::string> inUse = MMU::listPoolsWithBlocksInUse();
    // Plain stitches over several runs of nodes, a colour change, a trim and a
    // long jump, each where a run may just have begun or ended.
    std::vector<uint8_t> bytes;
    // The expected nodes are built beside the bytes, starting with the node at the origin that no
    // byte pair stands for.
    Layers expected{{{0, 0, 0}}};
    int x = 0;
    int y = 0;
    for (int i = 1; i <= 1300; ++i) {
        // The start node and 511 stitches make 512 nodes before this colour change. Its own pair
        // and that of the ordinary stitch below are both added in this round, so x and y must be
        // moved twice.
        if (i == 512) {
            bytes.insert(bytes.end(), {0x80, 0x01, 0x02, 0x03});
            x += 2;
            y += 3;
            expected.push_back({{static_cast<float>(x), static_cast<float>(y), 1}});
        } else if (i == 1024) {
            bytes.insert(bytes.end(), {0x80, 0x80, 0x07, 0x00});
            // A trim adds a node without moving, so x and y stay as they are.
            expected.back().push_back({static_cast<float>(x), static_cast<float>(y), 4});
        } else if (i == 1025) {
            bytes.insert(bytes.end(), {0x80, 0x82, 0x01, 0x00, 0x00, 0x01});
            x += 256;
            y += 1;
            expected.back().push_back({static_cast<float>(x), static_cast<float>(y), 1});
        }
        // The alternating steps of 5 and -3 make x grow by just 2 in two rounds. As bytes, the
        // negative steps are 0xFD and 0xFF, and no step gives 0x80, which would be read as an
        // escape.
        const int dx = i % 2 == 0 ? 5 : -3;
        const int dy = i % 7 == 0 ? -1 : 1;
        bytes.push_back(static_cast<uint8_t>(dx));
        bytes.push_back(static_cast<uint8_t>(dy));
        x += dx;
        y += dy;
        expected.back().push_back({static_cast<float>(x), static_cast<float>(y), 0});
    }
    bytes.insert(bytes.end(), {0x80, 0x81});
    {
        CDesign design;
        uepexptest::read(design, bytes);
        EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer()), expected);
    }
    // The inner block has ended, so the design is destroyed by now. A node that it or the reader
    // had kept would show up as a pool that was not in the first list.
    EXPECT_EQ(MMU::listPoolsWithBlocksInUse(), inUse);
}

// After an end marker one more pair is taken from the stream. With two designs the marker fills
// bytes 12 and 13, the pair 09 09 brings the position to 16, and the 17th byte stays unread. Where
// that pair is missing or cut short, the reader ends up invalid at the end of its data.
TEST(ExpReader, LeavesTheStreamWherePairReadsEnd) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int32_t position;
        bool valid;
    };
    const Case cases[] = {
        {"the pair after the end marker is read too", {0x01, 0x00, 0x80, 0x81, 0x05, 0x05, 0x07, 0x07}, 6, true},
        {"an end marker at the end", {0x01, 0x00, 0x80, 0x81}, 4, false},
        {"a cut-off pair", {0x01, 0x00, 0x02}, 3, false},
        {"a long jump cut off", {0x01, 0x00, 0x80, 0x82, 0x01, 0x00, 0x02}, 7, false},
        {"two designs",
         {0x02, 0x00, 0x80, 0x01, 0x00, 0x00, 0x80, 0x80, 0x07, 0x00, 0x01, 0x00, 0x80, 0x81, 0x09, 0x09, 0x09},
         16,
         true},
    };
    // A reader that keeps its bytes to itself is read pair by pair.
    struct HiddenReader : SERI::CBinaryBufferReader {
        using CBinaryBufferReader::CBinaryBufferReader;
        // Null with a length of zero offers no bytes to look at, so the design has to fetch them
        // through the stream.
        const char* peekRaw(int32_t& length) override {
            length = 0;
            return nullptr;
        }
    };
    for (const Case& c : cases) {
        // Indexed by the flag of the inner loop: 0 holds the designs read with hidden bytes, 1
        // those read with shown bytes.
        std::vector<Layers> designs[2];
        for (bool shown : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (shown ? ", bytes shown" : ", bytes hidden"));
            const auto* data = reinterpret_cast<const char*>(c.bytes.data());
            const auto length = static_cast<int32_t>(c.bytes.size());
            SERI::CBinaryBufferReader plain(data, length);
            HiddenReader hidden(data, length);
            // Both branches are lvalues and the result is a reference to the base class, so
            // nothing is copied and the override of peekRaw stays in effect for the hidden reader.
            SERI::CBinaryBufferReader& reader = shown ? plain : hidden;
            SERI::CByteStream2Obj stream(&reader, nullptr);
            CCombinedDesign owner;
            auto* design = new CDesign;
            owner.addDesign(design, 0);
            design->read(stream);
            EXPECT_EQ(reader.getCurrentPos(), c.position);
            EXPECT_EQ(reader.isValid(), c.valid);
            for (CDesign* d = design; d != nullptr; d = d->getNext()) {
                // The layers are stored as plain values, because the owner and its designs are
                // gone before the two ways of reading are compared.
                designs[shown].push_back(uepexptest::layersOf(d->getFirstStopLayer()));
            }
        }
        EXPECT_EQ(designs[0], designs[1]) << c.what;
    }
}

// Gives (0, 0), (1, 0) in the first layer and a jump at (1, 0) with a stitch at (2, 0) in the
// second. Until colour data is applied, their red values are 255 and 60, which the tests below use
// to tell that a layer was left alone.
const std::vector<uint8_t> kTwoLayers = {0x01, 0x00, 0x80, 0x01, 0x00, 0x00, 0x01, 0x00};

// Records are numbered from 1 and layers from 0, so record 1 sets layer 0. The thread number goes
// in as an integer and comes back as text.
TEST(InfData, RecordsSetTheLayersThreads) {
    for (bool prefix : {false, true}) {
        SCOPED_TRACE(prefix ? "with prefix" : "plain");
        CDesign design;
        uepexptest::read(design, kTwoLayers);
        // Three records announced for two layers: only the existing ones change.
        design.setupThreadDataFromINFData(
            infBlock(prefix,
                     {infRecord(1, 10, 20, 30, 1801, "Brand", "Red"), infRecord(2, 40, 50, 60, 7, "Other", ""),
                      infRecord(3, 70, 80, 90, 9, "Third", "x")},
                     3));
        CStopLayer* first = design.findStopLayer(0);
        EXPECT_EQ(first->getRed(), 10);
        EXPECT_EQ(first->getBlue(), 30);
        EXPECT_STREQ(first->getNumber(), "1801");
        EXPECT_STREQ(first->getBrand(), "Brand");
        EXPECT_STREQ(first->getName(), "Red");
        CStopLayer* second = design.findStopLayer(1);
        EXPECT_EQ(second->getGreen(), 50);
        EXPECT_STREQ(second->getNumber(), "7");
        EXPECT_STREQ(second->getName(), "");  // an empty name leaves it
    }
}

// Other embroidery software writes the count in all four bytes of its field (00 00 02 59 for 601).
TEST(InfData, MoreThan255Colours) {
    // The sizes lie on both sides of what one byte can count. Were just the low byte used, 256
    // would read as 0 and 601, which is 2 * 256 + 89, as 89.
    for (int colours : {255, 256, 601}) {
        SCOPED_TRACE(colours);
        std::vector<std::vector<uint8_t>> records;
        // The colour carries the index, so a record put on the wrong layer is noticed: index 600
        // gives red 88 and green 2.
        for (int i = 0; i < colours; ++i)
            records.push_back(infRecord(i + 1, static_cast<uint8_t>(i), static_cast<uint8_t>(i >> 8), 9, i, "Brand",
                                        "c" + std::to_string(i)));
        const BTI::CByteArray block = infBlock(false, records, colours);
        CDesign design;
        uepexptest::setLayers(design, Layers(colours, std::vector<uepexptest::Node>{{0, 0, 0}, {1, 0, 0}}));
        design.setupThreadDataFromINFData(block);
        int right = 0;
        for (int i = 0; i < colours; ++i) {
            CStopLayer* layer = design.findStopLayer(i);
            // Each layer that matches in full adds one, which leaves a single check for up to 601
            // layers. The names are compared as strings because comparing the returned pointers
            // would compare addresses.
            right += layer->getRed() == (i & 0xFF) && layer->getGreen() == (i >> 8) && layer->getBlue() == 9 &&
                     std::string(layer->getName()) == "c" + std::to_string(i) &&
                     std::string(layer->getBrand()) == "Brand";
        }
        EXPECT_EQ(right, colours);
    }
}

TEST(InfData, BadBlocksChangeNothingOrStopTheWalk) {
    CDesign design;
    uepexptest::read(design, kTwoLayers);
    {
        testsupport::TraceCapture capture;
        BTI::CByteArray shortBlock(26);
        design.setupThreadDataFromINFData(shortBlock);
        EXPECT_TRUE(capture.contains("CDesign::setupThreadDataFromINFData: invalid inf-data format!"));
    }
    // The refused block left the first layer with the red it had after reading.
    EXPECT_EQ(design.findStopLayer(0)->getRed(), 255);

    // An empty brand leaves the layer; the next record still applies.
    design.setupThreadDataFromINFData(
        infBlock(false, {infRecord(1, 1, 1, 1, 1, "", "n"), infRecord(2, 2, 2, 2, 2, "B", "n")}, 2));
    EXPECT_EQ(design.findStopLayer(0)->getRed(), 255);
    EXPECT_EQ(design.findStopLayer(1)->getRed(), 2);

    // A record longer than the data, or shorter than its fixed part, ends the walk.
    for (uint8_t length : {uint8_t{200}, uint8_t{5}}) {
        CDesign other;
        uepexptest::read(other, kTwoLayers);
        auto rec = infRecord(1, 9, 9, 9, 1, "Brand", "Name");
        // Byte 1 is the low byte of the record's length. Nine bytes come before the brand (length,
        // layer number, colour, thread number), so 5 is too short even for those, while 200 runs
        // past the end of the block.
        rec[1] = length;
        other.setupThreadDataFromINFData(infBlock(false, {rec, infRecord(2, 3, 3, 3, 1, "B", "n")}, 2));
        EXPECT_EQ(other.findStopLayer(0)->getRed(), 255) << int{length};
        // The second record is well formed, yet it is not applied either: with a wrong length
        // there is no telling where the next record starts. An empty brand, in contrast, costs
        // just its own record.
        EXPECT_EQ(other.findStopLayer(1)->getRed(), 60) << int{length};
    }

    // A brand without its terminating zero inside the record is not read past it.
    CDesign third;
    uepexptest::read(third, kTwoLayers);
    // The length of 14 is correct and covers all the bytes, but the five letters of the brand fill
    // the record to its end with no room for a zero.
    std::vector<uint8_t> open = {0, 14, 0, 1, 5, 5, 5, 0, 1, 'A', 'B', 'C', 'D', 'E'};
    third.setupThreadDataFromINFData(infBlock(false, {open}, 1));
    EXPECT_EQ(third.findStopLayer(0)->getRed(), 255);
}

TEST(DesignScale, BoundsOfTheAccumulatedScale) {
    struct Case {
        std::vector<double> factors;
        bool needs;
    };
    const Case cases[] = {{{1.0}, false}, {{0.9}, false},     {{1.2}, false},           {{0.85}, true},
                          {{1.25}, true}, {{1.1, 1.1}, true}, {{1.1, 1.0 / 1.1}, false}};
    for (const Case& c : cases) {
        // The design has to belong to a combination, since transform ends the process without one.
        CCombinedDesign owner;
        auto* design = new CDesign;
        owner.addDesign(design, 0);
        uepexptest::read(*design, {0x0A, 0x00, 0x0A, 0x0A});
        for (double f : c.factors) {
            UEPI::CUepTransform t;
            t.scale(f, f);
            design->transform(t);
        }
        EXPECT_EQ(design->needsRecalculation(), c.needs) << c.factors.size() << " x " << c.factors[0];
        // The unscaled copy appears with the first real scaling and stays, even when a later
        // factor brings the total back to 1.
        EXPECT_EQ(design->getUnscaledStopLayers() != nullptr, c.factors[0] != 1.0);
    }
}

TEST(DesignTransform, TranslationShiftsCachesAndTheUnscaledCopy) {
    CCombinedDesign owner;
    auto* design = new CDesign;
    owner.addDesign(design, 0);
    uepexptest::read(*design, {0x0A, 0x00, 0x80, 0x02, 0x0A, 0x0A, 0x00, 0x0A});
    // A rectangle lists the x range first and then the y range. Both extents are asked for before
    // any transform, so a stored value that a transform failed to update would show in the checks
    // below.
    EXPECT_EQ(design->getExtent(true), (UEPI::CUepRect{0, 20, 0, 20}));
    EXPECT_EQ(design->getExtent(false), (UEPI::CUepRect{0, 20, 0, 20}));

    UEPI::CUepTransform grow;
    grow.scale(2, 2);
    design->transform(grow);
    EXPECT_EQ(design->getExtent(false), (UEPI::CUepRect{0, 40, 0, 40}));
    // Scaling leaves the copy at the sizes that were read: its last node is still (20, 20) while
    // the design itself now reaches (40, 40).
    EXPECT_EQ(uepexptest::layersOf(design->getUnscaledStopLayers()),
              (Layers{{{0, 0, 0}, {10, 0, 0}, {20, 10, 1}, {20, 20, 0}}}));

    UEPI::CUepTransform shift;
    shift.translate(5, -3);
    design->transform(shift);
    EXPECT_EQ(design->getExtent(true), (UEPI::CUepRect{5, 45, -3, 37}));
    // The shift reaches the copy in full and is not divided by the scale of 2: (20, 20) becomes
    // (25, 17), and the scaled node (40, 40) becomes (45, 37).
    EXPECT_EQ(uepexptest::layersOf(design->getUnscaledStopLayers()),
              (Layers{{{5, -3, 0}, {15, -3, 0}, {25, 7, 1}, {25, 17, 0}}}));
    EXPECT_EQ(uepexptest::layersOf(design->getFirstStopLayer()),
              (Layers{{{5, -3, 0}, {25, -3, 0}, {45, 17, 1}, {45, 37, 0}}}));

    UEPI::CUepTransform turn;
    turn.rotate(0, 0, 90);
    design->transform(turn);
    // The quarter turn takes (x, y) to (-y, x), so the old y range of -3 to 37 becomes the x range
    // -37 to 3, and the old x range becomes the y range.
    EXPECT_EQ(design->getExtent(true), (UEPI::CUepRect{-37, 3, 5, 45}));
}

TEST(DesignTransformDeath, NeedsACombinedDesignAndPositiveScale) {
    CDesign design;
    UEPI::CUepTransform t;
    // The empty pattern accepts any output, so just the end of the process is checked. The
    // statement runs in a child process, and this one goes on.
    EXPECT_DEATH(design.transform(t), "");
    CCombinedDesign owner;
    auto* owned = new CDesign;
    owner.addDesign(owned, 0);
    // This design has its combination, so the zero scale is what has to stop the transform.
    t.scaleX = 0;
    EXPECT_DEATH(owned->transform(t), "");
}

TEST(Design, NameFirstStitchIndexAndRecalculationParameters) {
    CDesign design;
    EXPECT_EQ(design.getName(), nullptr);
    design.setName("Rose");
    // A null name is ignored and the earlier name stays.
    design.setName(nullptr);
    EXPECT_STREQ(design.getName(), "Rose");

    uepexptest::read(design, {0x80, 0x02, 0x01, 0x00, 0x80, 0x02, 0x01, 0x00, 0x01, 0x00});
    // The leading jump makes the start node a jump as well, so three jumps at indices 0 to 2 come
    // before the stitch at index 3. After the reset the node at index 0 counts as the first
    // stitch.
    EXPECT_EQ(design.getFirstStitchIndex(), 3);
    design.resetFirstStitchFunction();
    EXPECT_EQ(design.getFirstStitchIndex(), 0);

    UEPI::CUepRecalcParams params;
    params.density = 0.8f;
    // New parameters ask for a recalculation and create the unscaled copy by themselves, with no
    // scaling before. Unlike transform, this works on a design outside a combination.
    design.setRecalculationParameters(params);
    EXPECT_TRUE(design.needsRecalculation());
    EXPECT_NE(design.getUnscaledStopLayers(), nullptr);
}

// A clone is made only if room for 1000 nodes more than the design's own stitches is left. One
// less gives null and no partial copy.
TEST(DesignClone, CopiesLayersAndNeedsHeadroom) {
    CDesign design;
    design.setName("Leaf");
    uepexptest::read(design, kTwoLayers);
    const int stitches = design.countStitches();
    {
        uepexptest::MemoryLimit limit(static_cast<uint32_t>(stitches) + 999);
        EXPECT_EQ(design.clone(), nullptr);
    }
    {
        uepexptest::MemoryLimit limit(static_cast<uint32_t>(stitches) + 1000);
        CDesign* copy = design.clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy->getId(), design.getId());
        EXPECT_STREQ(copy->getName(), "Leaf");
        EXPECT_EQ(copy->getCombinedDesign(), nullptr);
        EXPECT_EQ(uepexptest::layersOf(copy->getFirstStopLayer()), uepexptest::layersOf(design.getFirstStopLayer()));
        // The copy belongs to no combination, so the caller has to delete it.
        delete copy;
    }
}

TEST(NodePool, ReadingEndsWhenTheStorageIsUsedUp) {
    CDesign design;
    {
        // The start node takes one of the five, which leaves four for the stitches. Reading then
        // ends at (4, 0) with 46 of the 50 pairs unused, and the nodes read so far remain in the
        // design.
        uepexptest::MemoryLimit limit(5);  // five more nodes, then none
        limit.countDown();
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 50; ++i) bytes.insert(bytes.end(), {0x01, 0x00});
        uepexptest::read(design, bytes);
        // Has to be checked inside this block, while the limit is still in force.
        EXPECT_EQ(CStitchCoord::create(), nullptr);
    }
    EXPECT_EQ(uepexptest::layersOf(design.getFirstStopLayer()),
              (Layers{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}}));
}

TEST(DesignResequence, JoinsLayersOfTheSameThread) {
    CDesign design;
    // Red, blue, red: the second red layer moves behind the first and joins it.
    uepexptest::setLayers(design, {{{0, 0, 0}, {10, 0, 0}}, {{20, 0, 0}, {30, 0, 0}}, {{200, 0, 0}, {210, 0, 0}}},
                          {{255, 0, 0}, {0, 0, 255}, {255, 0, 0}});
    // The name is no part of the comparison: layers of the same colour are joined even if their
    // names differ.
    design.findStopLayer(2)->setName("another name");
    EXPECT_TRUE(design.resequenceColors(false));
    const Layers layers = uepexptest::layersOf(design.getFirstStopLayer());
    ASSERT_EQ(layers.size(), 2u);
    // The join becomes an automatic trim; the long move is split into hidden jumps.
    EXPECT_EQ(layers[0].front(), (Node{0, 0, 0}));
    // The last node of the first red layer turns from a stitch into the trim. The way from 10 to
    // 200 is 190 long and is halved into steps of 95, which puts the first hidden jump at 105.
    EXPECT_EQ(layers[0][1], (Node{10, 0, 5}));
    EXPECT_EQ(layers[0][2], (Node{105, 0, 1, false}));
    EXPECT_EQ(layers[0].back(), (Node{210, 0, 0}));
    EXPECT_EQ(design.findStopLayer(1)->getBlue(), 255);
    // Red and blue are the two layers left, so there is nothing to join and the result says that
    // nothing changed.
    EXPECT_FALSE(design.resequenceColors(false));
}

}  // namespace

}  // namespace uepexp_tests
