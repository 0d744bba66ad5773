// The combined design: placing, removing, cloning, combining and recolouring
// designs, the colour-information block and the EXP and SVG output.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "bti/cbytearray.h"
#include "fsai/iwriter.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cobj2bytestream.h"
#include "support/tracecapture.h"
#include "testdesigns.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cdstdesign.h"
#include "uepexp/cstitchiterator.h"
#include "uepexp/cstoplayeriterator.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"

namespace uepexp_tests {

namespace {

using namespace UEPExp;
using uepexptest::Layers;

CDesign* addDesign(CCombinedDesign& owner, const Layers& layers, int position = 0,
                   const std::vector<uepexptest::Colour>& colours = {}) {
    auto* design = new CDesign;
    uepexptest::setLayers(*design, layers, colours);
    owner.addDesign(design, position);
    return design;
}

std::vector<int> idsOf(CCombinedDesign& owner) {
    std::vector<int> ids;
    for (CDesign* d = owner.getFirstDesign(); d != nullptr; d = d->getNext()) ids.push_back(d->getId());
    return ids;
}

const Layers kSmall = {{{0, 0, 0}, {10, 0, 0}}};

TEST(CombinedDesign, PositionsOfAddedDesigns) {
    struct Case {
        const char* what;
        int position;            // -2 stands for the id of X, -3 for a missing id
        std::vector<int> order;  // 0 X, 1 Y, 2 Z
    };
    const Case cases[] = {
        {"front", -1, {2, 0, 1}}, {"end", 0, {0, 1, 2}}, {"behind X", -2, {0, 2, 1}}, {"missing id", -3, {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCombinedDesign owner;
        CDesign* x = addDesign(owner, kSmall);
        CDesign* y = addDesign(owner, kSmall);
        auto* z = new CDesign;
        const int position = c.position == -2 ? x->getId() : c.position == -3 ? z->getId() + 1000 : c.position;
        owner.addDesign(z, position);
        const int ids[] = {x->getId(), y->getId(), z->getId()};
        std::vector<int> expected;
        for (int i : c.order) expected.push_back(ids[i]);
        EXPECT_EQ(idsOf(owner), expected);
        EXPECT_EQ(z->getCombinedDesign(), &owner);
        EXPECT_EQ(owner.getDesign(y->getId()), y);
        EXPECT_EQ(owner.getDesignAt(static_cast<short>(c.order.size() - 1)), owner.getDesign(expected.back()));
        EXPECT_EQ(owner.getDesignAt(3), nullptr);
    }
}

TEST(CombinedDesign, RemovingDesigns) {
    CCombinedDesign owner;
    CDesign* only = addDesign(owner, {{{5, 5, 1}, {10, 0, 0}}});
    EXPECT_EQ(owner.getFirstStitchIndex(), 1);
    owner.removeDesign(only->getId() + 1000);
    EXPECT_EQ(owner.getFirstDesign(), only);
    owner.removeDesign(only->getId());
    EXPECT_EQ(owner.getFirstDesign(), nullptr);
    EXPECT_TRUE(owner.getExtent(false).isEmpty());
    EXPECT_EQ(owner.getFirstStitchIndex(), 0);
    EXPECT_EQ(owner.getStopLayerAt(0), nullptr);
}

TEST(CombinedDesign, DesignFromStitchesAndClones) {
    CCombinedDesign owner;
    UEPI::CStitchIteratorAccess stitches(new UEPI::CSimpleStitchIterator);
    auto* simple = static_cast<UEPI::CSimpleStitchIterator*>(stitches.get());
    simple->addStitch(0, 0, 0);
    simple->addStitch(300, 0, 1);
    simple->addStitch(310, 0, 0);
    UEPI::IDesign* built = owner.addDesignFromStitches(stitches, 0);
    ASSERT_NE(built, nullptr);
    // The long jump was split by the preparation.
    EXPECT_EQ(
        uepexptest::layersOf(owner.getFirstDesign()->getFirstStopLayer()),
        (Layers{{{0, 0, 0}, {75, 0, 1, false}, {150, 0, 1, false}, {225, 0, 1, false}, {300, 0, 1}, {310, 0, 0}}}));

    addDesign(owner, kSmall);
    UEPI::IDesign* one = owner.cloneDesign(built->getId(), -1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(owner.getFirstDesign(), one);
    EXPECT_EQ(owner.cloneDesign(99999, 0), nullptr);
    auto* all = static_cast<CDesign*>(owner.cloneDesign(0, 0));
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(uepexptest::layersOf(all->getFirstStopLayer()).size(), 3u);  // the layers of all three
}

TEST(CombinedDesign, CombiningDesigns) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        CCombinedDesign owner;
        CDesign* target = addDesign(owner, {{{0, 0, 0}, {10, 0, 0}}, {{10, 10, 1}, {20, 10, 0}}});
        CDesign* source = addDesign(owner, {{{30, 0, 0}, {40, 0, 0}}});
        EXPECT_FALSE(owner.combineDesigns(target->getId(), target->getId(), keep));
        EXPECT_TRUE(owner.combineDesigns(target->getId(), source->getId(), keep));
        EXPECT_EQ(idsOf(owner), (std::vector<int>{target->getId()}));
        const Layers layers = uepexptest::layersOf(target->getFirstStopLayer());
        if (keep) {
            ASSERT_EQ(layers.size(), 3u);
            EXPECT_EQ(layers[2].back(), (uepexptest::Node{40, 0, 0}));
        } else {
            ASSERT_EQ(layers.size(), 2u);
            EXPECT_EQ(layers[0],
                      (std::vector<uepexptest::Node>{{0, 0, 0}, {10, 0, 0}, {30, 0, 1}, {30, 0, 0}, {40, 0, 0}}));
        }
    }
}

TEST(CombinedDesign, ResequencingMergesLayersOfTheSameThread) {
    CCombinedDesign owner;
    addDesign(owner, {{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}}, 0, {{9, 9, 9}});
    addDesign(owner, {{{20, 0, 0}, {30, 0, 0}}}, 0, {{9, 9, 9}});
    EXPECT_TRUE(owner.resequenceColors(false));
    ASSERT_NE(owner.getFirstDesign(), nullptr);
    EXPECT_EQ(owner.getFirstDesign()->getNext(), nullptr);
    const Layers layers = uepexptest::layersOf(owner.getFirstDesign()->getFirstStopLayer());
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0][2], (uepexptest::Node{20, 0, 5}));  // the former boundary is an automatic trim
}

TEST(CombinedDesign, ColourInformationBlock) {
    CCombinedDesign owner;
    CDesign* design = addDesign(owner, kSmall, 0, {{200, 100, 50}});
    CStopLayer* layer = design->getFirstStopLayer();
    layer->setNumber("1234");
    layer->setName("Red");
    MMU::CRcPtr<PARI::CParameter> parameter = owner.getColorInformation();
    EXPECT_EQ(parameter->getId(), 79);
    const BTI::CByteArray& block = parameter->getValue(PARI::CParameter::DEFAULT, false)->getByteArray();
    ASSERT_EQ(block.getLength(), 37);
    const uint8_t* b = block.getConstData();
    EXPECT_EQ(std::vector<uint8_t>(b, b + 16), (std::vector<uint8_t>{0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 29, 0, 0, 0, 1}));
    EXPECT_EQ(std::vector<uint8_t>(b + 16, b + 25),
              (std::vector<uint8_t>{0x00, 0x15, 0x00, 0x01, 200, 100, 50, 0x04, 0xD2}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 25)), "Default");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b + 33)), "Red");

    // Read back into a design of the same layers.
    CDesign other;
    uepexptest::setLayers(other, kSmall);
    other.setupThreadDataFromINFData(block);
    EXPECT_EQ(other.getFirstStopLayer()->getRed(), 200);
    EXPECT_STREQ(other.getFirstStopLayer()->getNumber(), "1234");
    EXPECT_STREQ(other.getFirstStopLayer()->getName(), "Red");
}

// Every layer of a design of 300 colours is written, with the count in all four bytes of its
// field, and reads back; the block stops, with a warning, where its 16-bit length is full.
TEST(CombinedDesign, ColourInformationOfMoreThan255Layers) {
    CCombinedDesign owner;
    const Layers many(300, std::vector<uepexptest::Node>{{0, 0, 0}, {1, 0, 0}});
    std::vector<uepexptest::Colour> colours;
    for (int i = 0; i < 300; ++i) colours.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(i / 256), 7});
    addDesign(owner, many, 0, colours);
    {
        testsupport::TraceCapture capture;
        MMU::CRcPtr<PARI::CParameter> parameter = owner.getColorInformation();
        const BTI::CByteArray& block = parameter->getValue(PARI::CParameter::DEFAULT, false)->getByteArray();
        const uint8_t* b = block.getConstData();
        EXPECT_EQ(std::vector<uint8_t>(b + 12, b + 16), (std::vector<uint8_t>{0, 0, 0x01, 0x2C}));
        EXPECT_EQ(block.getLength(), 16 + 300 * (11 + 7));
        EXPECT_FALSE(capture.contains("colour information truncated"));
        CDesign other;
        uepexptest::setLayers(other, many);
        other.setupThreadDataFromINFData(block);
        EXPECT_EQ(other.findStopLayer(299)->getRed(), 299 % 256);
        EXPECT_EQ(other.findStopLayer(299)->getGreen(), 1);
        EXPECT_EQ(other.findStopLayer(299)->getBlue(), 7);
    }
    // Names of 250 characters: 268 bytes an entry, so 244 entries fill the block.
    for (CStopLayer* layer = owner.getFirstDesign()->getFirstStopLayer(); layer != nullptr; layer = layer->getNext())
        layer->setName(std::string(250, 'n').c_str());
    testsupport::TraceCapture capture;
    MMU::CRcPtr<PARI::CParameter> parameter = owner.getColorInformation();
    const BTI::CByteArray& block = parameter->getValue(PARI::CParameter::DEFAULT, false)->getByteArray();
    EXPECT_EQ(block.getConstData()[15], 244);
    EXPECT_EQ(block.getLength(), 16 + 244 * (11 + 7 + 250));
    EXPECT_TRUE(capture.contains("colour information truncated"));
}

std::vector<uint8_t> expOf(CCombinedDesign& owner) {
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        SERI::CObj2ByteStream stream(&writer, nullptr);
        EXPECT_TRUE(owner.save(stream));
        writer.flush();
    }
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

TEST(CombinedDesign, ExpWriterCodesAndDesignSeparators) {
    CCombinedDesign owner;
    addDesign(owner, {{{0, 0, 0}, {10, -5, 0}, {12, -5, 1}, {12, -5, 4}, {12, -5, 6}, {13, -4, 7}, {14, -4, 8}},
                      {{20, 0, 1}, {22, 0, 0}}});
    addDesign(owner, {{{22, 300, 0}, {23, 300, 0}}});
    const std::vector<uint8_t> expected = {0x0A, 0xFB,              // a stitch
                                           0x80, 0x02, 0x02, 0x00,  // a jump
                                           0x80, 0x80, 0x07, 0x00,  // trim
                                           0x80, 0x80, 0x20, 0x00,  // sequin
                                           0x80, 0xA1, 0x01, 0x01,  // looping
                                           0x80, 0xA0, 0x01, 0x00,  // tacking
                                           0x80, 0x01, 0x06, 0x04,  // the next layer
                                           0x02, 0x00,
                                           // the long move to the next design in pieces of at most 127
                                           0x80, 0x04, 0x00, 0x7F, 0x80, 0x04, 0x00, 0x7F, 0x80, 0x04, 0x00, 0x2E,  //
                                           0x80, 0x01, 0x00, 0x00, 0x80, 0x80, 0x07, 0x00,  // the design separator
                                           0x01, 0x00, 0x80, 0x81};
    EXPECT_EQ(expOf(owner), expected);
}

TEST(CombinedDesign, SavedExpReadsBackWithTheSameLayersAndMoves) {
    CCombinedDesign owner;
    addDesign(owner, {{{0, 0, 0}, {100, 0, 0}, {100, 300, 1}, {90, 290, 0}}, {{0, 0, 1}, {-50, 20, 0}, {-50, 20, 4}}});
    addDesign(owner, {{{-50, 20, 0}, {-30, 0, 0}, {-20, 0, 0}}});
    owner.prepareStitches();
    const std::vector<uint8_t> bytes = expOf(owner);

    auto moves = [](CDesign* first) {
        std::vector<std::tuple<int, int, int>> all;
        CStitchIterator stitches(first);
        unsigned char dx = 0;
        unsigned char dy = 0;
        int code = 0;
        while (stitches.nextWithFlags(&dx, &dy, &code)) {
            all.emplace_back(static_cast<signed char>(dx), static_cast<signed char>(dy), code);
        }
        return all;
    };
    CCombinedDesign readBack;
    auto* design = new CDesign;
    readBack.addDesign(design, 0);
    uepexptest::read(*design, bytes);
    ASSERT_NE(design->getNext(), nullptr);
    readBack.prepareStitches();
    EXPECT_EQ(moves(readBack.getFirstDesign()), moves(owner.getFirstDesign()));
    EXPECT_EQ(CStopLayerIterator(readBack.getFirstDesign()).getCount(), 3);
}

class StringWriter : public FSAI::IWriter {
public:
    int32_t tell() override { return static_cast<int32_t>(text.size()); }
    bool isGood() override { return good; }
    bool seek(int32_t, int32_t) override { return true; }
    uint32_t write(const void* buffer, uint32_t count) override {
        text.append(static_cast<const char*>(buffer), count);
        return count;
    }
    std::string text;
    bool good = true;
};

const std::string kSvgHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
    "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\r\n";

TEST(CombinedDesignSvg, EmptyDesignAndMissingWriter) {
    CCombinedDesign owner;
    StringWriter writer;
    EXPECT_TRUE(owner.writeSvg(&writer, UEPI::CStitchIteratorAccess()));
    EXPECT_EQ(writer.text, kSvgHead +
                               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0mm\" height=\"0mm\" viewBox=\"0 0 0 "
                               "0\" preserveAspectRatio=\"none\">\r\n<g>\r\n</g>\r\n</svg>");
    EXPECT_FALSE(owner.writeSvg(nullptr, UEPI::CStitchIteratorAccess()));
    StringWriter broken;
    broken.good = false;
    EXPECT_FALSE(owner.writeSvg(&broken, UEPI::CStitchIteratorAccess()));
    EXPECT_TRUE(broken.text.empty());
}

TEST(CombinedDesignSvg, PolylinesPerLayerTrimCirclesAndTheOutline) {
    CCombinedDesign owner;
    addDesign(owner,
              {{{0, 0, 0}, {10, 20, 0}, {15, 20, 5}, {40, 20, 1}, {45, 25, 0, false}, {50, 30, 0}},
               {{50, 30, 1}, {60, 40, 0}}},
              0, {{255, 0, 0}, {0, 0, 255}});
    UEPI::CStitchIteratorAccess outline(new UEPI::CSimpleStitchIterator);
    auto* hoop = static_cast<UEPI::CSimpleStitchIterator*>(outline.get());
    hoop->addStitch(0, 0, 0);
    hoop->addStitch(100, 0, 0);
    hoop->addStitch(100, 50, 0);
    StringWriter writer;
    EXPECT_TRUE(owner.writeSvg(&writer, outline));
    EXPECT_NE(outline->getCurrent(), nullptr);  // reset for its owner
    EXPECT_EQ(
        writer.text,
        kSvgHead +
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"5mm\" viewBox=\"0 0 102 52\" "
            "preserveAspectRatio=\"none\">\r\n"
            "<g>\r\n"
            "<polygon points=\"\r\n"
            "0,52 100,52 100,2 \" style=\"fill:rgb(250,250,250);stroke:black;stroke-width:2\"/>\r\n"
            "<polyline points=\"\r\n"
            "0,52 10,32 15,32 \" style=\"fill:none;stroke: rgb(255,0,0);stroke-width:2\"/>\r\n"
            "<polyline points=\"\r\n"
            "50,22 \" style=\"fill:none;stroke: rgb(255,0,0);stroke-width:2\"/>\r\n"
            "<polyline points=\"\r\n"
            "60,12 \" style=\"fill:none;stroke: rgb(0,0,255);stroke-width:2\"/>\r\n"
            "<circle cx=\"15\" cy=\"32\" r=\"5\" stroke=\"black\" stroke-width=\"1.5\" fill=\"rgb(255,0,0)\"/>\r\n"
            "</g>\r\n</svg>");
}

TEST(CombinedDesignRecalculation, NothingToRecalculateFinishesAtOnce) {
    class Progress : public UEPI::IUepProgressCB {
    public:
        void onFinished(bool success) override { finished.push_back(success); }
        std::vector<bool> finished;
    } progress;
    CCombinedDesign owner;
    addDesign(owner, kSmall);
    EXPECT_EQ(owner.recalculateStitches(&progress), nullptr);
    EXPECT_EQ(progress.finished, (std::vector<bool>{true}));
}

TEST(CombinedDesignRecalculation, AggregatedProgress) {
    class Progress : public UEPI::IUepProgressCB {
    public:
        void onProgress(int percent) override { progress.push_back(percent); }
        void onFinished(bool success) override { finished.push_back(success); }
        std::vector<int> progress;
        std::vector<bool> finished;
    } progress;
    auto* aggregate = new CCombinedDesign::CRecalculateStitchDataProgressCB(2, &progress);
    aggregate->onProgress(50);
    aggregate->onFinished(true);
    aggregate->onProgress(50);
    aggregate->onFinished(false);  // the last part: reported, then the aggregate is gone
    EXPECT_EQ(progress.progress, (std::vector<int>{25, 75}));
    EXPECT_EQ(progress.finished, (std::vector<bool>{false}));
}

TEST(EngineManager, CurrentAndNewCombinedDesigns) {
    CUepExpMGR engine;
    UEPI::ICombinedDesign* current = engine.getCombinedDesign();
    EXPECT_EQ(engine.getCombinedDesign(), current);
    UEPI::ICombinedDesign* own = engine.createCombinedDesign();
    EXPECT_NE(own, current);
    delete own;
    EXPECT_GT(engine.getFreeStitchCount(), 0u);
}

TEST(EngineManager, ThreadsAskingAtOnceShareOneCurrentDesign) {
    // The UI thread and the thread that connects the embroidery control ask at once.
    for (int round = 0; round < 200; ++round) {
        CUepExpMGR engine;
        std::vector<UEPI::ICombinedDesign*> seen(4, nullptr);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&engine, &seen, i] { seen[i] = engine.getCombinedDesign(); });
        for (std::thread& thread : threads) thread.join();
        for (UEPI::ICombinedDesign* design : seen) EXPECT_EQ(design, seen[0]);
    }
}

// 4 stitches, a jump of 370 records of 127 units (4.7 m, its square beyond 32 bits), 4 stitches.
TEST(CombinedDesignLoad, AVeryLongJumpGetsTheAutomaticTrim) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 4; ++i) bytes.insert(bytes.end(), {10, 0});
    for (int i = 0; i < 370; ++i) bytes.insert(bytes.end(), {0x80, 0x04, 0x7F, 0x00});
    for (int i = 0; i < 4; ++i) bytes.insert(bytes.end(), {10, 0});
    ASSERT_EQ(bytes.size(), 1496u);
    CCombinedDesign owner;
    SERI::CBinaryBufferReader reader(reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj stream(&reader, nullptr);
    testsupport::TraceCapture capture;
    ASSERT_NE(owner.loadAndAddDesign(stream, nullptr, 0), nullptr);
    const Layers layers = uepexptest::layersOf(owner.getFirstDesign()->getFirstStopLayer());
    ASSERT_EQ(layers.size(), 1u);
    // The last stitch before the jump (x 40) is trimmed; no other stitch is.
    std::vector<uepexptest::Node> trimmed;
    for (const uepexptest::Node& node : layers[0])
        if (node.function == 5) trimmed.push_back(node);
    EXPECT_EQ(trimmed, (std::vector<uepexptest::Node>{{40, 0, 5}}));
}

namespace {

// EXP bytes of a run of stitches of one unit to and fro.
std::vector<uint8_t> stitchesToAndFro(uint32_t count) {
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < count; ++i) bytes.insert(bytes.end(), {static_cast<uint8_t>(i % 2 == 0 ? 1 : 0xFF), 0});
    return bytes;
}

// Loads the EXP bytes into the combination; the nodes of the loaded design.
uint32_t loadExp(CCombinedDesign& owner, const std::vector<uint8_t>& bytes) {
    SERI::CBinaryBufferReader reader(reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj stream(&reader, nullptr);
    auto* design = static_cast<CDesign*>(owner.loadAndAddDesign(stream, nullptr, 0));
    return design != nullptr ? static_cast<uint32_t>(design->countStitches()) : 0;
}

}  // namespace

// A combination stores at most kMaxStitches stitches, counted as a save writes them (the hidden
// jumps of long moves included, a design's start point not): a file above the room left is
// refused whole with one Error line, one that fits is read; a copy beyond the limit is not made.
TEST(CombinedDesignLoad, TheStitchLimitBoundsTheCombination) {
    const uint32_t limit = CDesign::kMaxStitches;
    std::vector<uint8_t> longJumps;  // 2,000 jumps of 32,000 units to and fro: 255 hidden jumps each
    for (int i = 0; i < 2000; ++i) {
        const uint8_t high = i % 2 == 0 ? 0x7D : 0x83;
        longJumps.insert(longJumps.end(), {0x80, 0x82, high, 0x00, 0x00, 0x00, 0x0A, 0x00});
    }
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t nodes;  // 0: refused
    } cases[] = {
        {"at the limit", stitchesToAndFro(limit), limit + 1},
        {"one above", stitchesToAndFro(limit + 1), 0},
        {"long jumps", longJumps, 0},
        {"the largest design's size", stitchesToAndFro(1500), 1501},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CCombinedDesign owner;
        testsupport::TraceCapture capture;
        EXPECT_EQ(loadExp(owner, c.bytes), c.nodes);
        EXPECT_EQ(capture.contains("UEPExp/Error/Default> Design refused: a design takes the combination above 300000 "
                                   "stitches"),
                  c.nodes == 0);
        EXPECT_EQ(owner.getFirstDesign() != nullptr, c.nodes != 0) << "a refused file is no design";
    }

    CCombinedDesign owner;
    ASSERT_EQ(loadExp(owner, stitchesToAndFro(limit - 20)), limit - 19);
    testsupport::TraceCapture capture;
    EXPECT_EQ(loadExp(owner, stitchesToAndFro(21)), 0u);
    EXPECT_EQ(loadExp(owner, stitchesToAndFro(20)), 21u);
    EXPECT_EQ(owner.storedStitches(), limit);
    EXPECT_EQ(capture.count("Design refused"), 1);
    EXPECT_EQ(owner.cloneDesign(owner.getFirstDesign()->getId(), 0), nullptr);
    EXPECT_EQ(owner.cloneDesign(0, 0), nullptr);
    EXPECT_EQ(capture.count("UEPExp/Error/Default> Copy refused: it takes the combination above 300000 stitches"), 2);

    // The DST reader counts its records alike.
    for (const uint32_t records : {limit, limit + 1}) {
        std::vector<uint8_t> dst(512, ' ');
        for (uint32_t i = 0; i < records; ++i) dst.insert(dst.end(), {static_cast<uint8_t>(i % 2 == 0 ? 1 : 2), 0, 3});
        SERI::CBinaryBufferReader reader(reinterpret_cast<const char*>(dst.data()), static_cast<int32_t>(dst.size()));
        SERI::CByteStream2Obj stream(&reader, nullptr);
        CDSTDesign design;
        design.read(stream);
        EXPECT_EQ(design.wasRefused(), records > limit) << records;
        EXPECT_EQ(static_cast<uint32_t>(design.countStitches()), records > limit ? 0 : limit + 1) << records;
    }
}

// A file stored right at the limit with long moves and colour changes that move: the reader
// reserves exactly the hidden jumps the preparation before a save inserts, so what it accepts
// is saved at the limit and read back, and one stitch more is refused.
TEST(CombinedDesignLoad, AFileAtTheLimitWithLongMovesIsSavedAndReadBack) {
    const uint32_t limit = CDesign::kMaxStitches;
    // A long jump of 2,900 units across and back: 31 hidden jumps each way.
    const std::vector<uint8_t> across = {0x80, 0x82, 0x0B, 0x54, 0x00, 0x00};
    const std::vector<uint8_t> back = {0x80, 0x82, 0xF5, 0xAC, 0x00, 0x00};
    // A colour change moving 3 units: two jumps before the layer.
    const std::vector<uint8_t> colourChange = {0x80, 0x01, 0x03, 0x00};
    const struct {
        const char* what;
        uint32_t jumpsPerPart;  // hidden jumps a part of the design brings
        std::vector<uint8_t> part;
        uint32_t parts;
    } cases[] = {
        {"long moves", 2 * 31, {}, 200},
        {"colour changes that move", 2, colourChange, 400},
    };
    for (const auto& c : cases) {
        for (const uint32_t above : {0u, 1u}) {
            SCOPED_TRACE(std::string(c.what) + (above != 0 ? ", one above" : ", at the limit"));
            // Each part: its records, 10 stitches, and its hidden jumps.
            std::vector<uint8_t> part = c.part.empty() ? across : c.part;
            if (c.part.empty()) {
                const std::vector<uint8_t> ten = stitchesToAndFro(10);
                part.insert(part.end(), ten.begin(), ten.end());
                part.insert(part.end(), back.begin(), back.end());
            }
            const uint32_t records = c.part.empty() ? 2 : 1;
            std::vector<uint8_t> bytes;
            for (uint32_t i = 0; i < c.parts; ++i) {
                const std::vector<uint8_t> ten = stitchesToAndFro(10);
                bytes.insert(bytes.end(), ten.begin(), ten.end());
                bytes.insert(bytes.end(), part.begin(), part.end());
            }
            const uint32_t perPart = records + c.jumpsPerPart + (c.part.empty() ? 20 : 10);
            const std::vector<uint8_t> rest = stitchesToAndFro(limit - c.parts * perPart + above);
            bytes.insert(bytes.end(), rest.begin(), rest.end());

            CCombinedDesign owner;
            testsupport::TraceCapture capture;
            const uint32_t nodes = loadExp(owner, bytes);
            if (above != 0) {
                EXPECT_EQ(nodes, 0u);
                EXPECT_EQ(capture.count("Design refused"), 1);
                continue;
            }
            ASSERT_NE(nodes, 0u);
            EXPECT_EQ(owner.storedStitches(), limit);
            owner.prepareStitches();
            EXPECT_EQ(static_cast<uint32_t>(owner.getFirstDesign()->countStitches()), limit + 1);
            EXPECT_EQ(owner.storedStitches(), limit) << "the preparation adds what was counted";
            CCombinedDesign readBack;
            EXPECT_EQ(loadExp(readBack, expOf(owner)), limit + 1);
            EXPECT_EQ(capture.count("/Error/"), 0) << capture.text();
        }
    }
}

// Every edit that adds stitches or hidden jumps is bounded where it is made: near the limit a
// copy, a move that stretches the move between two designs, a rotation and a scaling that would
// go above it are refused with one Error line each and change nothing; what is left is saved and
// read back.
TEST(CombinedDesignEdits, AnEditAboveTheLimitIsRefusedAndTheRestSavesAndReadsBack) {
    const uint32_t limit = CDesign::kMaxStitches;
    CCombinedDesign owner;
    // Two designs of diagonal stitches of 100 units, the second from 140 units to the right of
    // where the first ends.
    auto diagonal = [](uint32_t count) {
        Layers layers(1);
        for (uint32_t i = 0; i <= count; ++i)
            layers[0].push_back(
                {static_cast<float>(i % 2 == 0 ? 0 : 100), static_cast<float>(i % 2 == 0 ? 0 : 100), 0});
        return layers;
    };
    CDesign* first = addDesign(owner, diagonal(limit / 2));
    Layers second = diagonal(limit / 2 - 10);
    for (auto& node : second[0]) node.x += 140;
    CDesign* other = addDesign(owner, second);
    // Each design's nodes but its first, with the two jumps before the second design and the
    // one that splits the move into it.
    ASSERT_EQ(owner.storedStitches(), limit / 2 + limit / 2 - 10 + 3);

    testsupport::TraceCapture capture;
    const auto refused = [&](const char* what) {
        return capture.count(std::string("UEPExp/Error/Default> ") + what +
                             " refused: it takes the combination above 300000 stitches");
    };
    EXPECT_EQ(owner.cloneDesign(other->getId(), 0), nullptr);
    EXPECT_EQ(refused("Copy"), 1);

    // A move of 1,000 units away stretches the move into the second design: 15 hidden jumps.
    UEPI::CUepTransform away;
    away.tx = 1000;
    const UEPI::CUepRect before = other->getExtent(true);
    other->transform(away);
    EXPECT_EQ(refused("Transformation"), 1);
    EXPECT_EQ(other->getExtent(true).xMin, before.xMin) << "the move is not made";
    UEPI::CUepTransform near;  // a move of 200 splits in two
    near.tx = 200;
    other->transform(near);
    EXPECT_EQ(other->getExtent(true).xMin, before.xMin + 200);
    EXPECT_EQ(owner.storedStitches(), limit - 5);
    // The whole combination moves as one: the moves between its designs stay.
    owner.transform(away);
    EXPECT_EQ(refused("Transformation"), 1);
    EXPECT_EQ(first->getExtent(true).xMin, 1000);

    // A rotation by 45 degrees turns each diagonal of 100 into one of 141 across.
    UEPI::CUepTransform turn;
    turn.rotate(0, 0, 45.0);
    other->transform(turn);
    EXPECT_EQ(refused("Transformation"), 2);
    UEPI::CUepTransform larger;
    larger.scale(1.5, 1.5);
    owner.transform(larger);
    EXPECT_EQ(refused("Transformation"), 3);
    EXPECT_EQ(owner.storedStitches(), limit - 5);

    owner.prepareStitches();
    const std::vector<uint8_t> saved = expOf(owner);
    CCombinedDesign readBack;
    const uint32_t read = loadExp(readBack, saved);
    EXPECT_NE(read, 0u);
    EXPECT_EQ(readBack.storedStitches(), limit - 5);
    EXPECT_EQ(capture.count("/Error/"), 4) << capture.text();
}

// Joining two designs as stop layers stores the second design's start point too: at the limit it
// is refused with one Error line and both designs stay; one stitch below, it is made.
TEST(CombinedDesignEdits, AJoinAboveTheLimitIsRefused) {
    const uint32_t limit = CDesign::kMaxStitches;
    for (const uint32_t below : {0u, 1u}) {
        SCOPED_TRACE(below);
        CCombinedDesign owner;
        auto run = [](uint32_t nodes) {
            Layers layers(1);
            for (uint32_t i = 0; i < nodes; ++i) layers[0].push_back({static_cast<float>(i % 2), 0, 0});
            return layers;
        };
        CDesign* first = addDesign(owner, run(limit / 2));
        CDesign* second = addDesign(owner, run(limit / 2 - below));  // 1 unit from where the first ends
        ASSERT_EQ(owner.storedStitches(), limit - below);
        testsupport::TraceCapture capture;
        EXPECT_EQ(owner.combineDesigns(first->getId(), second->getId(), true), below != 0);
        EXPECT_EQ(
            capture.count("UEPExp/Error/Default> Joining refused: it takes the combination above 300000 stitches"),
            below != 0 ? 0 : 1);
        EXPECT_EQ(owner.storedStitches(), limit - below + (below != 0 ? 1 : 0));
        EXPECT_EQ(owner.refusalsAtTheLimit(), below != 0 ? 0u : 1u);
    }
}

TEST(CombinedDesignLoad, MissingColourInformationIsOneWarning) {
    CCombinedDesign owner;
    const std::vector<uint8_t> bytes = {0x0A, 0x00, 0x0A, 0x00};
    SERI::CBinaryBufferReader reader(reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj stream(&reader, nullptr);
    testsupport::TraceCapture capture;
    UEPI::IDesign* design = owner.loadAndAddDesign(stream, nullptr, 0);
    ASSERT_NE(design, nullptr);
    // A design without its colour file gets the colours its colour changes compute; one Warning
    // says the colour information is not there.
    EXPECT_EQ(capture.count("UEPExp/Warning/Default> CCombinedDesign::loadAndAddDesign: property "
                            "EBY_DESIGN_COLOR_INFORMATION is not available!"),
              1)
        << capture.text();
    EXPECT_EQ(uepexptest::layersOf(owner.getFirstDesign()->getFirstStopLayer()),
              (Layers{{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}}));
    UEPI::IDesign* lettering = owner.loadAndAddLetteringDesign(stream, nullptr, 0);
    ASSERT_NE(lettering, nullptr);
    EXPECT_NE(lettering->getLetteringData(), nullptr);
    EXPECT_TRUE(capture.contains("property EBY_FONT_FILE_SUPPORTED_CHARACTERS is not available!"));
}

// A red square, an empty colour (two colour changes in a row) and a blue
// square, with the INF records red, green and blue. Each record stays with
// the layer it was written for: the EXP reader drops the empty layer and its
// record with it, the DST reader keeps the empty layer, and the DST design
// saved and read back as EXP shows its squares in the same colours.
TEST(CombinedDesignLoad, AnEmptyColourTakesItsThreadWithIt) {
    using uepexptest::infRecord;
    const BTI::CByteArray inf =
        uepexptest::infBlock(false,
                             {infRecord(1, 255, 0, 0, 1, "Brand", "Red"), infRecord(2, 0, 255, 0, 2, "Brand", "Green"),
                              infRecord(3, 0, 0, 255, 3, "Brand", "Blue")},
                             3);
    auto colours = [](CDesign* design) {
        std::vector<std::string> names;
        for (CStopLayer* layer = design->getFirstStopLayer(); layer != nullptr; layer = layer->getNext()) {
            char text[48];
            std::snprintf(text, sizeof text, "%s %d,%d,%d %zu nodes", layer->getName(), layer->getRed(),
                          layer->getGreen(), layer->getBlue(), uepexptest::layersOf(layer).front().size());
            names.emplace_back(text);
        }
        return names;
    };
    const std::vector<std::string> squares = {"Red 255,0,0 5 nodes", "Blue 0,0,255 5 nodes"};

    auto join = [](std::initializer_list<std::vector<uint8_t>> parts) {
        std::vector<uint8_t> bytes;
        for (const std::vector<uint8_t>& part : parts) bytes.insert(bytes.end(), part.begin(), part.end());
        return bytes;
    };
    // Squares of 1 mm; between them a colour change with its move and a second one.
    const std::vector<uint8_t> expSquare = {0x0A, 0x00, 0x00, 0x0A, 0xF6, 0x00, 0x00, 0xF6};
    CDesign exp;
    uepexptest::read(exp, join({expSquare, {0x80, 0x01, 0x14, 0x00, 0x80, 0x01, 0x00, 0x00}, expSquare, {0x80, 0x81}}));
    exp.setupThreadDataFromINFData(inf);
    EXPECT_EQ(colours(&exp), squares);

    // Squares of 0.9 mm: dx +9, dy +9, dx -9, dy -9.
    const std::vector<uint8_t> dstSquare = {0x04, 0x00, 0x03, 0x20, 0x00, 0x03, 0x08, 0x00, 0x03, 0x10, 0x00, 0x03};
    const std::vector<uint8_t> dst = join({std::vector<uint8_t>(512, 0x20),
                                           dstSquare,
                                           {0x04, 0x00, 0xC3, 0x00, 0x00, 0xC3},
                                           dstSquare,
                                           {0x00, 0x00, 0xF3}});
    CCombinedDesign owner;
    auto* fromDst = new CDSTDesign;
    uepexptest::read(*fromDst, dst);
    owner.addDesign(fromDst, 0);
    fromDst->setupThreadDataFromINFData(inf);
    EXPECT_EQ(colours(fromDst),
              (std::vector<std::string>{"Red 255,0,0 5 nodes", "Green 0,255,0 1 nodes", "Blue 0,0,255 5 nodes"}));

    // Saved, the empty layer is the second of two colour changes.
    const std::vector<uint8_t> saved = expOf(owner);
    const std::vector<uint8_t> twoChanges = {0x80, 0x01, 0x09, 0x00, 0x80, 0x01, 0x00, 0x00};
    EXPECT_NE(std::search(saved.begin(), saved.end(), twoChanges.begin(), twoChanges.end()), saved.end());
    PARI::CReadParamSet properties;
    properties.addParameter(owner.getColorInformation());
    SERI::CBinaryBufferReader reader(reinterpret_cast<const char*>(saved.data()), static_cast<int32_t>(saved.size()));
    SERI::CByteStream2Obj stream(&reader, nullptr);
    CCombinedDesign readBack;
    ASSERT_NE(readBack.loadAndAddDesign(stream, &properties, 0), nullptr);
    EXPECT_EQ(colours(readBack.getFirstDesign()), squares);
}

}  // namespace

}  // namespace uepexp_tests
