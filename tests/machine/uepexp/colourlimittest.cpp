// The colours a combination keeps: every colour layer takes an entry in the colour file beside a
// saved design, which holds at most 65,535 bytes; reads and edits that would take more are refused
// whole, and the designs of one file are moved together.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "support/tracecapture.h"
#include "testdesigns.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cdstdesign.h"
#include "uepexp/cstoplayer.h"
#include "uepi/cueptransform.h"

namespace uepexp_tests {

namespace {

using namespace UEPExp;

// The default thread's entry: "Default" and no name.
constexpr uint32_t kDefaultEntry = 11 + 7;
constexpr uint32_t kDefaultLayers = (CDesign::kMaxColourBytes - CDesign::kColourHeaderBytes) / kDefaultEntry;

// EXP bytes of the layers given: two stitches and a colour change each.
std::vector<uint8_t> layersExp(uint32_t layers) {
    std::vector<uint8_t> bytes;
    bytes.reserve(8 * layers);
    for (uint32_t i = 0; i < layers; ++i) {
        bytes.insert(bytes.end(), {0x0A, 0x00, 0xF6, 0x00});
        if (i + 1 < layers) bytes.insert(bytes.end(), {0x80, 0x01, 0x00, 0x00});
    }
    return bytes;
}

// DST bytes of the layers given: two stitches and a colour change each.
std::vector<uint8_t> layersDst(uint32_t layers) {
    std::vector<uint8_t> bytes(512, ' ');
    for (uint32_t i = 0; i < layers; ++i) {
        bytes.insert(bytes.end(), {0x01, 0x00, 0x03, 0x02, 0x00, 0x03});
        if (i + 1 < layers) bytes.insert(bytes.end(), {0x00, 0x00, 0xC3});
    }
    return bytes;
}

// Loads the EXP bytes, with the colour information when given; the design or null.
CDesign* load(CCombinedDesign& owner, const std::vector<uint8_t>& bytes, const BTI::CByteArray* colours = nullptr) {
    SERI::CBinaryBufferReader reader(reinterpret_cast<const char*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj stream(&reader, nullptr);
    PARI::CReadParamSet properties;
    if (colours != nullptr)
        properties.addParameterRef(MMU::CRcPtrConst<PARI::CParameter>(
            new PARI::CParameter(79, new PARI::CVariant(new BTI::CByteArray(*colours)))));
    return static_cast<CDesign*>(owner.loadAndAddDesign(stream, colours != nullptr ? &properties : nullptr, 0));
}

// What a save writes: the EXP stream and the colour information.
struct Saved {
    std::vector<uint8_t> exp;
    BTI::CByteArray colours;
};

Saved save(CCombinedDesign& owner) {
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        SERI::CObj2ByteStream stream(&writer, nullptr);
        EXPECT_TRUE(owner.save(stream));
        writer.flush();
    }
    const MMU::CRcPtr<PARI::CParameter> parameter = owner.getColorInformation();
    return {std::vector<uint8_t>(bytes.begin(), bytes.end()),
            parameter->getValue(PARI::CParameter::DEFAULT, false)->getByteArray()};
}

uint32_t layerCount(CCombinedDesign& owner) {
    uint32_t count = 0;
    for (CDesign* design = owner.getFirstDesign(); design != nullptr; design = design->getNext())
        for (CStopLayer* layer = design->getFirstStopLayer(); layer != nullptr; layer = layer->getNext()) ++count;
    return count;
}

const char* const kRefusedLine =
    "UEPExp/Error/Default> Design refused: a design takes the combination's colours above the 65535 bytes of its "
    "colour file";

}  // namespace

// Files of many colour layers, inside the stitch limit: an EXP or DST of 100,000 layers is refused
// whole with one Error line before it holds more than the colour file keeps; an EXP of the most
// layers of the default thread the colour file keeps loads, one layer more is refused.
TEST(ColourLimit, AFileOfMoreColourLayersThanTheColourFileKeepsIsRefusedWhole) {
    const struct {
        const char* what;
        uint32_t layers;
        bool dst;
        bool refused;
    } cases[] = {
        {"100,000 EXP layers", 100000, false, true},
        {"100,000 DST layers", 100000, true, true},
        {"the most the colour file keeps", kDefaultLayers, false, false},
        {"one more", kDefaultLayers + 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CCombinedDesign owner;
        testsupport::TraceCapture capture;
        CDesign* design = nullptr;
        if (c.dst) {
            auto* read = new CDSTDesign;
            uepexptest::read(*read, layersDst(c.layers));
            EXPECT_TRUE(read->wasRefused());
            EXPECT_EQ(read->refusedFor(), CDesign::Refusal::Colours);
            EXPECT_EQ(read->getFirstStopLayer(), nullptr) << "a refused file is no design";
            delete read;
            continue;
        }
        design = load(owner, layersExp(c.layers));
        EXPECT_EQ(design == nullptr, c.refused);
        EXPECT_EQ(capture.count(kRefusedLine), c.refused ? 1 : 0) << capture.text();
        EXPECT_EQ(capture.count("/Error/"), c.refused ? 1 : 0) << capture.text();
        EXPECT_EQ(owner.refusalsAtTheLimit(), c.refused ? 1u : 0u);
        EXPECT_EQ(owner.lastRefusalForColours(), c.refused);
        EXPECT_EQ(layerCount(owner), c.refused ? 0u : c.layers);
        EXPECT_LE(owner.colourBytes(), CDesign::kMaxColourBytes);
    }
}

// Layers of a one-character brand take the shortest entry: 5,000 of them fit where the default
// thread's would not, are saved with every colour and load again as they were.
TEST(ColourLimit, WhatTheColourFileKeepsIsSavedAndLoadsAgainWithEveryColour) {
    const uint32_t layers = 5000;
    std::vector<std::vector<uint8_t>> records;
    for (uint32_t i = 0; i < layers; ++i)
        records.push_back(uepexptest::infRecord(static_cast<int>(i + 1), static_cast<uint8_t>(i),
                                                static_cast<uint8_t>(i >> 8), 9, static_cast<int>(i), "A", ""));
    const BTI::CByteArray colours = uepexptest::infBlock(false, records, static_cast<int>(layers));
    CCombinedDesign owner;
    testsupport::TraceCapture capture;
    ASSERT_NE(load(owner, layersExp(layers), &colours), nullptr) << capture.text();
    EXPECT_EQ(owner.colourBytes(), 16 + layers * 12);
    const Saved saved = save(owner);
    EXPECT_EQ(saved.colours.getLength(), 16 + layers * 12);

    CCombinedDesign again;
    ASSERT_NE(load(again, saved.exp, &saved.colours), nullptr) << capture.text();
    ASSERT_EQ(layerCount(again), layers);
    CStopLayer* last = again.getFirstDesign()->findStopLayer(static_cast<int>(layers - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getRed(), static_cast<uint8_t>(layers - 1));
    EXPECT_EQ(last->getGreen(), static_cast<uint8_t>((layers - 1) >> 8));
    EXPECT_STREQ(last->getBrand(), "A");
    EXPECT_FALSE(capture.contains("/Error/")) << capture.text();
    EXPECT_FALSE(capture.contains("/Warning/")) << capture.text();
}

// Two designs of 2,000 colours: the second one added, or the first one's copy, would take the
// combination's colours above what the colour file keeps, so each is refused with one Error line
// and the combination keeps the first design's colours, which a save keeps whole.
TEST(ColourLimit, AnAddOrACopyWhoseColoursTheColourFileCannotKeepIsRefused) {
    CCombinedDesign owner;
    CDesign* first = load(owner, layersExp(2000));
    ASSERT_NE(first, nullptr);
    testsupport::TraceCapture capture;
    EXPECT_EQ(load(owner, layersExp(2000)), nullptr);
    EXPECT_EQ(capture.count(kRefusedLine), 1) << capture.text();
    EXPECT_TRUE(owner.lastRefusalForColours());
    EXPECT_EQ(owner.cloneDesign(first->getId(), 0), nullptr);
    EXPECT_EQ(owner.cloneDesign(0, 0), nullptr);
    EXPECT_EQ(capture.count("UEPExp/Error/Default> Copy refused: it takes the combination's colours above the 65535 "
                            "bytes of its colour file"),
              2)
        << capture.text();
    EXPECT_EQ(owner.refusalsAtTheLimit(), 3u);
    EXPECT_EQ(capture.count("/Error/"), 3) << capture.text();
    EXPECT_EQ(layerCount(owner), 2000u);
    const Saved saved = save(owner);
    EXPECT_EQ(saved.colours.getConstData()[14] * 256 + saved.colours.getConstData()[15], 2000);
    EXPECT_FALSE(capture.contains("colour information truncated"));

    // A stitch design's layer is a colour too: one more where the file is full is refused.
    CCombinedDesign full;
    ASSERT_NE(load(full, layersExp(kDefaultLayers)), nullptr);
    EXPECT_EQ(full.addDesignFromStitches(UEPI::CStitchIteratorAccess(nullptr), 0), nullptr);
    EXPECT_TRUE(capture.contains("Design refused: it takes the combination's colours above"));
}

// Two designs saved as one file, 2,000 units apart and together at the stitch limit but for a few
// stitches: moved one by one, each move would stretch the move between them into hidden jumps
// above the limit; moved together, as the designs of one file are, they move.
TEST(ColourLimit, TheDesignsOfOneFileMoveTogetherWithinTheStitchLimit) {
    const uint32_t half = CDesign::kMaxStitches / 2 - 5;
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < half; ++i) bytes.insert(bytes.end(), {static_cast<uint8_t>(i % 2 == 0 ? 1 : 0xFF), 0});
    bytes.insert(bytes.end(), {0x80, 0x01, 0x00, 0x00, 0x80, 0x80, 0x07, 0x00});
    for (uint32_t i = 0; i < half; ++i) bytes.insert(bytes.end(), {static_cast<uint8_t>(i % 2 == 0 ? 1 : 0xFF), 0});
    bytes.insert(bytes.end(), {0x80, 0x81});
    CCombinedDesign owner;
    testsupport::TraceCapture capture;
    CDesign* first = load(owner, bytes);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->getNext(), nullptr) << "two designs read";
    const uint32_t stored = owner.storedStitches();
    UEPI::CUepTransform move;
    move.translate(2000, 1500);
    // One alone: the move between the two takes the combination above the limit.
    first->transform(move);
    EXPECT_EQ(capture.count("Transformation refused"), 1);
    EXPECT_TRUE(owner.transformDesigns({first, first->getNext()}, move));
    EXPECT_EQ(capture.count("Transformation refused"), 1) << capture.text();
    EXPECT_EQ(owner.storedStitches(), stored);
    EXPECT_EQ(first->getExtent(true).xMin, 2000);
    EXPECT_EQ(first->getNext()->getExtent(true).yMin, 1500);
}

}  // namespace uepexp_tests
