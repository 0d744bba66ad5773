// The colour wheel: the angle, the hue turn and lightness move of the captured layer colours,
// the designs it recolours, revert with the thread mapping, and the ring it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pla/czipfilehandler.h"
#include "support/fileaccess.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "threaddesignfake.h"
#include "uiceby/cuicebycolorwheel.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpanel.h"

namespace uiceby_tests {

using UICEby::CUICEbyColorWheel;

const std::string kWheelReferences = TQX_SOURCE_DIR "/tests/ui/uiceby/ref";

namespace {

struct WheelNotices : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

std::vector<int> colourOf(ChartLayer& layer) { return {layer.thread.red, layer.thread.green, layer.thread.blue}; }

class ColorWheel : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.file("AppData"));
        // The factory makes the working folder the current one: given back in TearDown (a
        // folder that exists when an earlier test left a removed one current).
        previous_ = testsupport::enterFileAccess(dir_.file("prog"));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
        brand_ = new UICEby::CUICEbyThreadBrand(&design_);
        brand_->create();  // no chart archive: no threads, the mapping changes nothing
        wheel_ = new CUICEbyColorWheel(&design_, brand_);
        wheel_->retain();
    }
    void TearDown() override {
        wheel_->release();
        brand_->terminate();
        zip_.reset();
        testsupport::leaveFileAccess(previous_);
    }
    void layers(const std::vector<std::vector<int>>& colours) {
        for (const auto& c : colours) design_.layers.push_back(std::make_unique<ChartLayer>(c[0], c[1], c[2], "Old"));
    }

    testsupport::UiKit kit_{400, 300};
    std::filesystem::path previous_;
    testsupport::TempDir dir_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    ChartDesign design_;
    UICEby::CUICEbyThreadBrand* brand_ = nullptr;
    CUICEbyColorWheel* wheel_ = nullptr;
};

}  // namespace

TEST_F(ColorWheel, TheAngleStaysInAFullTurnAndTheSameAngleRecoloursOnce) {
    WheelNotices heard;
    wheel_->addObserver(&heard);
    struct Case {
        float set;
        float stored;
    };
    for (const Case& c : {Case{370, 10}, Case{-30, 330}, Case{360, 0}, Case{725.5f, 5.5f}, Case{NAN, 0}})
        EXPECT_EQ((wheel_->setValue(c.set), wheel_->value()), c.stored) << c.set;
    EXPECT_EQ(heard.count, 5);
    layers({{255, 0, 0}});
    wheel_->execute(0);
    wheel_->setValue(120);
    design_.layer(0).thread.red = 7;  // what a second recolouring would undo
    wheel_->setValue(120);
    EXPECT_EQ(design_.layer(0).thread.red, 7);
    EXPECT_EQ(wheel_->maximum(), 1000);
    EXPECT_EQ(wheel_->minimum(), -1000);
    wheel_->removeObserver(&heard);
}

TEST_F(ColorWheel, TurningTurnsTheHueOfTheCapturedColours) {
    layers({{255, 0, 0}, {0, 0, 255}, {128, 128, 128}});
    wheel_->execute(0);
    struct Case {
        float angle;
        std::vector<int> red, blue;
    };
    // The colour at a hue moves back by the angle: red through blue to green.
    for (const Case& c : {Case{120, {0, 0, 255}, {0, 255, 0}}, Case{240, {0, 255, 0}, {255, 0, 0}},
                          Case{0, {255, 0, 0}, {0, 0, 255}}}) {
        wheel_->setValue(c.angle);
        EXPECT_EQ(colourOf(design_.layer(0)), c.red) << c.angle;
        EXPECT_EQ(colourOf(design_.layer(1)), c.blue) << c.angle;
        // A grey stays grey.
        const std::vector<int> grey = colourOf(design_.layer(2));
        EXPECT_TRUE(grey[0] == grey[1] && grey[1] == grey[2]) << c.angle;
    }
}

TEST_F(ColorWheel, TheLightnessMovesTowardsWhiteOrBlack) {
    EXPECT_EQ(CUICEbyColorWheel::adjustLightness(100, 0.4f), 160);
    EXPECT_EQ(CUICEbyColorWheel::adjustLightness(100, -0.4f), 60);
    EXPECT_EQ(CUICEbyColorWheel::adjustLightness(100, 0), 100);
    // A grey of lightness 100 (101 on the RGB scale), lightened and darkened.
    layers({{101, 101, 101}});
    ASSERT_EQ(CUICEbyColorWheel::toHls({101, 101, 101}).lightness, 100);
    wheel_->execute(0);
    UIF::CUIFDefaultValueModel* lightness = wheel_->getLightnessModel();
    EXPECT_EQ(lightness->minimum(), -0.4f);
    EXPECT_EQ(lightness->maximum(), 0.4f);
    lightness->setValue(0.4f);
    EXPECT_EQ(colourOf(design_.layer(0)), std::vector<int>({161, 161, 161}));  // 160 x 255 / 252
    lightness->setValue(-0.4f);
    EXPECT_EQ(colourOf(design_.layer(0)), std::vector<int>({60, 60, 60}));
}

TEST_F(ColorWheel, WithSeveralDesignsOnlyTheSelectedOneIsRecoloured) {
    layers({{255, 0, 0}, {255, 0, 0}, {255, 0, 0}, {255, 0, 0}});
    design_.designStarts = {0, 1, 3};
    struct Case {
        int32_t selected;
        std::vector<bool> turned;
    };
    // The last design runs to the last layer; none selected turns all.
    for (const Case& c : {Case{1, {false, true, true, false}}, Case{2, {false, false, false, true}},
                          Case{-1, {true, true, true, true}}}) {
        for (auto& layer : design_.layers) layer->thread.red = 255, layer->thread.blue = 0;
        design_.selectedDesign = c.selected;
        wheel_->execute(0);
        wheel_->setValue(120);
        for (size_t i = 0; i < c.turned.size(); ++i)
            EXPECT_EQ(design_.layer(i).thread.blue == 255, c.turned[i]) << c.selected << " " << i;
        wheel_->setValue(0);
    }
    // With one design the selection does not matter.
    design_.designStarts = {0};
    design_.selectedDesign = 0;
    wheel_->execute(0);
    wheel_->setValue(120);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(design_.layer(i).thread.blue, 255) << i;
}

TEST_F(ColorWheel, RevertRestoresTheCapturedColoursAndMapsThemToThreads) {
    ChartReader chart("1,Tqx,Red,,250,0,0\n2,Tqx,Green,,0,250,0\n3,Tqx,Blue,,0,0,250\n");
    brand_->getThreadList()->load(&chart);
    layers({{255, 0, 0}});
    wheel_->execute(0);
    wheel_->getLightnessModel()->setValue(0.4f);
    wheel_->setValue(120);
    EXPECT_EQ(design_.layer(0).thread.number, "3");  // turned to blue, then mapped
    wheel_->execute(2);
    EXPECT_EQ(wheel_->value(), 0);
    EXPECT_EQ(wheel_->getLightnessModel()->value(), 0);
    EXPECT_EQ(design_.layer(0).thread.number, "1");
    EXPECT_EQ(colourOf(design_.layer(0)), std::vector<int>({250, 0, 0}));  // the red thread's colour
    wheel_->execute(1);                                                    // no such command
    EXPECT_EQ(design_.layer(0).thread.number, "1");
}

TEST_F(ColorWheel, TheRingShowsTheHueAtTheScreenAngleLessTheWheelAngle) {
    auto widget = std::make_unique<UIF::CUIFPanel>(0, 0, 200, 200, 0, 0);
    const auto pixel = [&](int32_t x, int32_t y) { return wheel_->ringImage()->row32(y)[x] & 0xFFFFFF; };
    const uint32_t red = 0xFF0404;  // hue 0 at lightness 128
    wheel_->drawWheel(widget.get());
    ASSERT_NE(wheel_->ringImage(), nullptr);
    EXPECT_EQ(pixel(100 + 90, 100), red);  // right of the centre
    EXPECT_NE(pixel(100, 100 + 90), red);
    EXPECT_EQ(pixel(2, 2), UICEby::CBitmapCache::kTransparent);  // outside the ring
    wheel_->setValue(90);
    EXPECT_EQ(wheel_->ringImage(), nullptr);  // drawn again after a turn
    wheel_->drawWheel(widget.get());
    ASSERT_NE(wheel_->ringImage(), nullptr);
    EXPECT_EQ(pixel(100, 100 + 90), red);  // a quarter turn clockwise: below the centre
    // A hole as large as the ring leaves the image empty.
    wheel_->setValue(0);
    widget->setValue(100);
    wheel_->drawWheel(widget.get());
    ASSERT_NE(wheel_->ringImage(), nullptr);
    EXPECT_EQ(pixel(100 + 90, 100), UICEby::CBitmapCache::kTransparent);
}

// The ring in a 200 x 200 widget with a hole of 60 pixels, at the angles 0 and 90.
TEST_F(ColorWheel, TheRingLooksAsReviewed) {
    auto widget = std::make_unique<UIF::CUIFPanel>(0, 0, 200, 200, 0, 0);
    widget->setValue(60);
    for (const auto& [angle, name] : {std::pair{0.0f, "eby-colour-wheel-0"}, std::pair{90.0f, "eby-colour-wheel-90"}}) {
        wheel_->setValue(angle);
        wheel_->drawWheel(widget.get());
        const peg::PegBitmap* ring = wheel_->ringImage();
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(testsupport::matchesReference(
            kWheelReferences, name, reinterpret_cast<const uint32_t*>(ring->pixels), ring->width, ring->height,
            ring->width, peg::PegRectangle::sized(0, 0, ring->width, ring->height)));
    }
}

}  // namespace uiceby_tests
