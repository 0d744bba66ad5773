// The thread charts and the colour wheel on the real combined design: the thread list follows
// the current stop layer, gives a chosen thread to it and maps every layer; the wheel turns the
// layers of the selected design only.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/imsgchannel.h"
#include "pla/czipfilehandler.h"
#include "support/fileaccess.h"
#include "support/storedzip.h"
#include "support/tempdir.h"
#include "support/threadrunner.h"
#include "threaddesignfake.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycolorwheel.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uiceby/iuiebydesigncb.h"

namespace uiceby_tests {

using UICEby::CUICEbyCombinedDesign;
using UICEby::CUICEbyThreadBrand;
using CThreadList = UICEby::CUICEbyThreadBrand::CThreadList;

namespace {

// Records the reason of each notice in order of arrival and ignores the first argument, so a test
// can check both how many notices came and why.
struct DesignNotices : UICEby::IUIEbyDesignCB {
    std::vector<int> reasons;
    void onDesignChanged(bool, int reason) override { reasons.push_back(reason); }
};

// Each test gets a thread chart of three threads and a design of three stop layers, all built and
// used on one UI thread. A fatal check inside SetUp's lambda leaves only that lambda; gtest then
// skips the test body but still runs TearDown, which therefore has to cope with a brand that was
// not made yet.
class ThreadsOnDesign : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        std::filesystem::create_directories(dir_.file("AppData"));
        // The factory makes the working folder the current one: given back in TearDown.
        previous_ = testsupport::enterFileAccess(dir_.file("prog"));
        zip_ = std::make_unique<PLA::CZIPFileHandler>();
        // The chart has to be in place before the brand is created below. Its row order fixes the
        // list positions the tests use: Red is 0, Blue is 1, Pink is 2, one less than the thread's
        // number.
        dir_.write("AppData/EmbroideryThreadCharts.zip",
                   testsupport::storedZip({{"Tqx Poly 40.tch",
                                            "1,Tqx Poly 40,Red,,255,0,0\r\n"
                                            "2,Tqx Poly 40,Blue,,0,0,255\r\n"
                                            "3,Tqx Poly 40,Pink,,255,30,150\r\n"}}));
        // The manager has to outlive the design, so it is set before the design is made and
        // deleted in TearDown only after the design is gone.
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
        ui_ = threads_.thread("UI", 25);
        ui([&] {
            design_ = std::make_unique<CUICEbyCombinedDesign>();
            ASSERT_TRUE(design_->create());
            ASSERT_TRUE(design_->isStarted());
            // Three designs of one stop layer each.
            for (int32_t y : {100, 200, 300}) {
                auto* stitches = new UEPI::CSimpleStitchIterator();
                UEPI::CStitchIteratorAccess access(stitches);
                // Four stitches at x 0, 10, 20 and 30 on one horizontal line.
                for (int32_t x = 0; x < 40; x += 10)
                    stitches->addStitch(static_cast<float>(x), static_cast<float>(y), 0);
                ASSERT_NE(design_->addStitchDesign(access), nullptr);
            }
            // One layer per design makes the layer index equal to the design index, which the
            // expectations of the wheel test build on.
            ASSERT_EQ(design_->getStopLayerCount(), 3);
            design_->addDesignCB(&notices_);
            brand_ = new CUICEbyThreadBrand(design_.get());
            ASSERT_TRUE(brand_->create());
        });
    }
    // Takes things down in reverse: the brand first, because it was built on the design, then the
    // observer and the design on the UI thread, and only after that the manager, the archive
    // handler and the working folder.
    void TearDown() override {
        ui([&] {
            if (brand_ != nullptr) brand_->terminate();
            design_->removeDesignCB(&notices_);
            design_->removeAllDesigns();
            design_->terminate();
            design_.reset();
        });
        UEPI::IUepMGR::deleteInstance();
        zip_.reset();
        testsupport::leaveFileAccess(previous_);
    }

    // Runs fn on the UI thread. The lambdas capture by reference and the callers go on as if their
    // work were done, so fn has to be finished when this returns.
    void ui(testsupport::FunctionRef fn) { threads_.runOn(ui_, fn); }
    UEPI::IThreadData* thread(int32_t layer) { return design_->getStopLayer(layer)->getThreadData(); }
    // Widens the three channels to int, so that a failed comparison prints numbers and not
    // characters.
    std::array<int, 3> colour(int32_t layer) {
        UEPI::IThreadData* t = thread(layer);
        return {t->getRed(), t->getGreen(), t->getBlue()};
    }

    // Declared first and so destroyed last, after the archive handler and the threads.
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
    std::unique_ptr<PLA::CZIPFileHandler> zip_;
    msgitest::Threads threads_;
    OMThread* ui_ = nullptr;
    std::unique_ptr<CUICEbyCombinedDesign> design_;
    DesignNotices notices_;
    // Ended through terminate() and not deleted here; null means that TearDown has nothing left to
    // terminate.
    CUICEbyThreadBrand* brand_ = nullptr;
};

}  // namespace

TEST_F(ThreadsOnDesign, TheListFollowsTheCurrentLayerAndGivesItTheChosenThread) {
    ui([&] {
        CThreadList* list = brand_->getThreadList();
        ASSERT_EQ(list->threadCount(), 3u);
        // Only brand and number are set, the colour stays as it was: layer 1 names the blue thread
        // but is still pink when its colour is checked below.
        thread(1)->setBrand("Tqx Poly 40");
        thread(1)->setNumber("2");
        thread(2)->setBrand("Tqx Poly 40");
        thread(2)->setNumber("1");
        // A layer selected in the design highlights its thread.
        struct Case {
            int32_t layer;
            float selected;
        };
        // The expected value is the list position: number "2" is at 1 and number "1" at 0. Layer 0
        // names no thread of the chart and gives -1. It comes last so that it is the current layer
        // when a thread is chosen below.
        for (const Case& c : {Case{1, 1}, Case{2, 0}, Case{0, -1}}) {
            design_->selectStopLayer(c.layer);
            EXPECT_EQ(list->value(), c.selected) << c.layer;
        }
        // Choosing a thread copies it into the current layer and tells the design's observers.
        notices_.reasons.clear();
        list->setValue(0);
        EXPECT_EQ(colour(0), (std::array<int, 3>{255, 0, 0}));
        EXPECT_STREQ(thread(0)->getBrand(), "Tqx Poly 40");
        EXPECT_STREQ(thread(0)->getNumber(), "1");
        // The vector was emptied just before the choice, so this asks for exactly one notice, with
        // reason 4.
        EXPECT_EQ(notices_.reasons, std::vector<int>{4});
        EXPECT_EQ(colour(1), (std::array<int, 3>{255, 30, 150})) << "another layer is left alone";
        // The terminated brand leaves the design's observers: a later layer change reaches
        // nothing freed.
        brand_->terminate();
        // Keeps TearDown from terminating the brand a second time.
        brand_ = nullptr;
        design_->selectStopLayer(1);
    });
}

// Layer 0 at 250,10,10 is closest to Red at 255,0,0, and layer 1 at 0,20,200 to Blue at 0,0,255.
// Layer 2 keeps the colour it was created with, which is the chart's Pink.
TEST_F(ThreadsOnDesign, MappingGivesEveryLayerItsNearestThread) {
    ui([&] {
        thread(0)->setRed(250);
        thread(0)->setGreen(10);
        thread(0)->setBlue(10);
        thread(1)->setRed(0);
        thread(1)->setGreen(20);
        thread(1)->setBlue(200);
        brand_->getThreadList()->mapAllDesignStopLayers(false);
        const std::vector<std::string> codes = {thread(0)->getNumber(), thread(1)->getNumber(), thread(2)->getNumber()};
        EXPECT_EQ(codes, (std::vector<std::string>{"1", "2", "3"}));
        // Mapping replaces the colour as well as the number: 0,20,200 has become the thread's own
        // 0,0,255.
        EXPECT_EQ(colour(1), (std::array<int, 3>{0, 0, 255}));
    });
}

TEST_F(ThreadsOnDesign, TheWheelTurnsTheLayersOfTheSelectedDesignOnly) {
    ui([&] {
        // Without threads the mapping after each turn leaves the turned colours.
        ChartReader empty("");
        brand_->getThreadList()->load(&empty);
        auto* wheel = new UICEby::CUICEbyColorWheel(design_.get(), brand_);
        // This reference keeps the wheel alive through the three cases; the release at the end
        // gives it back.
        wheel->retain();
        const std::array<int, 3> pink{255, 30, 150};
        struct Case {
            int32_t design;
            std::array<bool, 3> turned;
        };
        // The last design's range runs to the last layer; the whole combination turns all.
        for (const Case& c : {Case{1, {false, true, false}}, Case{2, {false, false, true}},
                              Case{CUICEbyCombinedDesign::kWholeCombination, {true, true, true}}}) {
            // The case before has turned some layers, so each case starts again with the three of
            // them pink. A layer counts as turned when it is no longer pink; the exact new colour
            // is not checked.
            for (int32_t layer = 0; layer < 3; ++layer) {
                thread(layer)->setRed(static_cast<unsigned char>(pink[0]));
                thread(layer)->setGreen(static_cast<unsigned char>(pink[1]));
                thread(layer)->setBlue(static_cast<unsigned char>(pink[2]));
            }
            design_->selectDesign(c.design);
            ASSERT_EQ(design_->getSelectedDesignIndex(), c.design);
            wheel->execute(0);
            // The value is 120 in each case, and each time it has to turn the newly selected range
            // from pink again.
            wheel->setValue(120);
            for (int32_t layer = 0; layer < 3; ++layer)
                EXPECT_EQ(colour(layer) != pink, c.turned[static_cast<size_t>(layer)]) << c.design << " " << layer;
        }
        wheel->release();
    });
}

}  // namespace uiceby_tests
