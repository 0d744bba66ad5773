// The combination's colours on the edit screen: a thread change whose longer brand would take them
// above what the colour file keeps is refused, told once for a run of layers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ebydesignfixture.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbytestream2obj.h"
#include "support/msgboxanswers.h"
#include "support/tracecapture.h"
#include "uepexp/cstoplayer.h"
#include "uepi/icombineddesign.h"

namespace uicebytests {

namespace {

using ebydesigntest::EbyDesignFixture;

class ColourLimitTest : public EbyDesignFixture {};

// EXP bytes of the layers given: two stitches and a colour change each.
std::vector<uint8_t> layersExp(uint32_t layers) {
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < layers; ++i) {
        bytes.insert(bytes.end(), {0x0A, 0x00, 0xF6, 0x00});
        if (i + 1 < layers) bytes.insert(bytes.end(), {0x80, 0x01, 0x00, 0x00});
    }
    return bytes;
}

}  // namespace

// The colour file full but for a few bytes (3,638 layers of the default thread): a brand nine
// characters longer than "Default" given to every layer is refused from the first layer it would
// not fit on, with one Error line and one notice in words of colours; a brand of the same length is given.
TEST_F(ColourLimitTest, AThreadChangeAboveTheColourFileIsRefusedAndToldOnce) {
    testsupport::TraceCapture capture;
    testsupport::AnsweredBoxesRegistration registration;
    std::vector<std::string> brands;
    ui([&] {
        UEPI::ICombinedDesign* combined = design_->getCombinedDesign();
        const std::vector<uint8_t> bytes = layersExp(3638);
        SERI::CBinaryBufferReader reader(reinterpret_cast<const char*>(bytes.data()),
                                         static_cast<int32_t>(bytes.size()));
        SERI::CByteStream2Obj stream(&reader, nullptr);
        ASSERT_NE(combined->loadAndAddDesign(stream, nullptr, 0), nullptr);
        EXPECT_EQ(combined->colourBytes(), 16u + 3638u * 18u);
        UEPExp::CStopLayer longer(1, 2, 3);
        longer.setBrand("Madeira Polyneon");
        UEPExp::CStopLayer same(4, 5, 6);
        same.setBrand("Sulky12");
        for (short i = 0; i < 5; ++i) design_->setStopLayerThread(combined->getStopLayerAt(i), &longer);
        design_->setStopLayerThread(combined->getStopLayerAt(5), &same);
        for (short i = 0; i < 6; ++i) brands.emplace_back(combined->getStopLayerAt(i)->getThreadData()->getBrand());
        EXPECT_LE(combined->colourBytes(), UEPI::ICombinedDesign::kMostColourBytes);
    });
    // 16 + 3,638 x 18 = 65,500: 35 bytes left, three layers of 9 bytes more.
    EXPECT_EQ(brands, (std::vector<std::string>{"Madeira Polyneon", "Madeira Polyneon", "Madeira Polyneon", "Default",
                                                "Default", "Sulky12"}));
    EXPECT_EQ(capture.count("Thread change refused: it takes the combination's colours above the 65535 bytes"), 1)
        << capture.text();
    ASSERT_EQ(registration.boxes->types(), std::vector<int32_t>{0});
    // The notice speaks to the sewer in colours; the file's bytes are for the trace.
    EXPECT_EQ(registration.boxes->requests[0].text,
              "Too many colours! The thread is not changed: the design stack has no room for more colours.");
}

}  // namespace uicebytests
