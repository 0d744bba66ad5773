// The simulated fabric: stitch points from needle penetrations, the movements of feed dog, hoop
// and fabric between them, dragging and measuring with the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "ebyi/cmsgebyhoopstatus.h"
#include "simfixture.h"
#include "uicsim/csimfabricobserver.h"
#include "support/uikit.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpanel.h"

namespace uicsim_tests {

using UICSim::CSimFabricObserver;

class SimFabricTest : public SimFixture {
protected:
    void SetUp() override {
        SimFixture::SetUp();
        listen({"FabricPositionX", "FabricPositionY"});
        onUi([&] { observer_ = new CSimFabricObserver(); });
    }
    void TearDown() override {
        onUi([&] {
            if (observed_) observer_->getFabric()->removeObserver(&redraws_);
            delete observer_;
        });
        SimFixture::TearDown();
    }
    void withFabric() {
        onUi([&] { observer_->getFabric()->addObserver(&redraws_); });
        observed_ = true;
    }
    // One needle penetration: up, then down.
    void stitch() {
        announce("NeedleBar", 1);
        announce("NeedleBar", 0);
    }
    const std::deque<CSimFabricObserver::CStitchPoint>& points() const { return observer_->stitchPoints(); }

    struct Redraws : UIF::CUIFModelCB {
        void modelChanged() override { ++count; }
        int count = 0;
    } redraws_;
    CSimFabricObserver* observer_ = nullptr;
    bool observed_ = false;
};

TEST_F(SimFabricTest, TheObserverWatchesItsSevenItemsInItsOrder) {
    std::vector<std::string> names;
    for (const auto* item : observer_->itemObservers()) names.push_back(item->itemName());
    EXPECT_EQ(names, (std::vector<std::string>{"NeedleBar", "FeedDogZPosition", "FeedDogXPosition", "FeedDogYPosition",
                                               "NeedlePosition", "FabricPositionX", "FabricPositionY"}));
    EXPECT_TRUE(observer_->isNeedleUp());
}

TEST_F(SimFabricTest, HalfCountsAsDownAndOnlyAFallMakesAStitchPoint) {
    struct Step {
        double needleBar;
        size_t points;
        bool up;
    };
    const Step steps[] = {{0.5000001, 0, true}, {0.5, 1, false}, {0.2, 1, false},
                          {0.5000001, 1, true}, {0.9, 1, true},  {0.5, 2, false}};
    for (const Step& step : steps) {
        announce("NeedleBar", step.needleBar);
        EXPECT_EQ(points().size(), step.points) << step.needleBar;
        EXPECT_EQ(observer_->isNeedleUp(), step.up) << step.needleBar;
    }
}

TEST_F(SimFabricTest, TheFeedDogMovesTheFabricOnlyWhileItTouchesIt) {
    announce("FeedDogZPosition", 0);
    announce("FeedDogXPosition", 0.25);
    announce("FeedDogYPosition", -0.5);
    stitch();
    ASSERT_EQ(points().size(), 1u);
    EXPECT_FLOAT_EQ(points().front().xMovement, 0.25f);
    EXPECT_FLOAT_EQ(points().front().yMovement, -0.5f);

    announce("FeedDogZPosition", -0.1);  // below the plate
    announce("FeedDogXPosition", 1.25);
    stitch();
    EXPECT_FLOAT_EQ(points().front().xMovement, 0.0f);
    // The hoop adds its own movement, in tenths of its position.
    EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender hoop;
    onEmu([&] { EXPECT_GT(hoop.send(1, 0, 30, -40, true, true), 0u); });
    stitch();
    EXPECT_FLOAT_EQ(points().front().xMovement, -3.0f);
    EXPECT_FLOAT_EQ(points().front().yMovement, 4.0f);
}

TEST_F(SimFabricTest, FabricMovesGoIntoTheNewestPointOnlyOnceTheModelExists) {
    announce("FabricPositionX", 0.002);  // no model yet: ignored, the last value included
    EXPECT_TRUE(points().empty());
    withFabric();
    announce("FabricPositionX", 0.004);
    ASSERT_EQ(points().size(), 1u);
    EXPECT_FLOAT_EQ(points().front().xMovement, 4.0f);
    EXPECT_FLOAT_EQ(points().front().needlePosition, 0.0f);
    announce("FabricPositionY", 0.001);
    EXPECT_FLOAT_EQ(points().front().yMovement, 1.0f);
    stitch();  // the new point's sums start from 0
    EXPECT_EQ(points().size(), 2u);
    EXPECT_FLOAT_EQ(points().front().xMovement, 0.0f);
    EXPECT_GT(redraws_.count, 0);
}

TEST_F(SimFabricTest, TheEightHundredAndFirstPointDropsTheOldest) {
    announce("NeedlePosition", 1);
    stitch();
    announce("NeedlePosition", 0);
    for (int i = 1; i < 800; ++i) stitch();
    EXPECT_EQ(points().size(), 800u);
    EXPECT_FLOAT_EQ(points().back().needlePosition, 1.0f);
    stitch();
    EXPECT_EQ(points().size(), 800u);
    EXPECT_FLOAT_EQ(points().back().needlePosition, 0.0f);
}

TEST_F(SimFabricTest, InitialValuesAreTakenWithoutMovementAndFactorZeroIsIgnored) {
    announceInitial("NeedleBar", 0, 0);
    EXPECT_TRUE(observer_->isNeedleUp());
    announceInitial("NeedleBar", 0.3, 1);
    EXPECT_FALSE(observer_->isNeedleUp());
    EXPECT_TRUE(points().empty());
    announceInitial("FeedDogXPosition", 2, 1);
    announce("FeedDogXPosition", 2.5);
    announce("NeedleBar", 1);
    announce("NeedleBar", 0);
    EXPECT_FLOAT_EQ(points().front().xMovement, 0.5f);
}

TEST_F(SimFabricTest, NonFiniteValuesMoveNothing) {
    withFabric();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const char* item : {"FeedDogXPosition", "NeedlePosition", "FabricPositionX", "NeedleBar"}) announce(item, nan);
    announce("FeedDogXPosition", std::numeric_limits<double>::infinity());
    EXPECT_TRUE(points().empty());
    EXPECT_TRUE(observer_->isNeedleUp());
    stitch();
    EXPECT_FLOAT_EQ(points().front().xMovement, 0.0f);
    EXPECT_FLOAT_EQ(observer_->getNeedlePosition(), 0.0f);
}

TEST_F(SimFabricTest, DraggingWithTheNeedleUpMovesTheFabricItems) {
    withFabric();
    announce("FabricPositionX", 0.5);
    announce("FabricPositionY", 0.25);
    takeLog();
    onUi([&] {
        observer_->getActionLBPressed()->performAt(nullptr, 100, 200);
        observer_->getActionPointerMoved()->performAt(nullptr, 160, 170);
    });
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"FabricPositionX=0.51", "FabricPositionY=0.255"}));
    // With the needle down nothing is sent, but moving off the measuring points clears them.
    announce("NeedleBar", 0);
    onUi([&] { observer_->getActionPointerMoved()->performAt(nullptr, 170, 170); });
    EXPECT_TRUE(takeLog().empty());
    int32_t x1 = 1, y1 = 1, x2 = 1, y2 = 1;
    EXPECT_FALSE(observer_->getMeasurePoints(x1, y1, x2, y2));
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y1, 0);
}

TEST_F(SimFabricTest, AMeasurementIsClickFollowClickAndAThirdClickStartsAgain) {
    withFabric();
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    auto click = [&](int32_t x, int32_t y) {
        onUi([&] {
            observer_->getActionLBPressed()->performAt(nullptr, x, y);
            observer_->getActionLBReleased()->performAt(nullptr, x, y);
        });
    };
    auto move = [&](int32_t x, int32_t y) {
        onUi([&] { observer_->getActionPointerMoved()->performAt(nullptr, x, y); });
    };
    click(10, 20);
    EXPECT_FALSE(observer_->getMeasurePoints(x1, y1, x2, y2));
    EXPECT_EQ(x1, 10);
    move(40, 60);  // the second point follows
    EXPECT_TRUE(observer_->getMeasurePoints(x1, y1, x2, y2));
    EXPECT_EQ(x2, 40);
    click(50, 70);  // fixed
    move(90, 90);
    EXPECT_TRUE(observer_->getMeasurePoints(x1, y1, x2, y2));
    EXPECT_EQ(x2, 50);
    EXPECT_EQ(y2, 70);
    click(1, 1);  // starts again
    EXPECT_FALSE(observer_->getMeasurePoints(x1, y1, x2, y2));
    EXPECT_EQ(x1, 0);
}

TEST_F(SimFabricTest, SettingTheFabricModelClearsStitchesAndMeasurement) {
    withFabric();
    stitch();
    stitch();
    onUi([&] {
        observer_->getActionLBPressed()->performAt(nullptr, 5, 5);
        observer_->getFabric()->setValue(12);
    });
    EXPECT_TRUE(points().empty());
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    observer_->getMeasurePoints(x1, y1, x2, y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(observer_->getFabric(), observer_->getFabric());
    EXPECT_EQ(observer_->getFabric()->maximum(), 1.0f);
}

// A design embroidered on the surface: the hoop's travel, 60 mm each way at four pixels a
// millimetre, would run far out of a 64 x 114 surface centred in its 116 x 190 widget; it is drawn
// smaller and nothing is drawn outside the surface, while plain sewing keeps its scale.
TEST_F(SimFabricTest, TheHoopsTravelIsScaledIntoTheSurfaceAndNothingIsDrawnOutsideIt) {
    withFabric();
    announce("FeedDogZPosition", -1);
    stitch();
    EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender hoop;
    const int32_t corners[][2] = {{-600, -600}, {600, -600}, {600, 600}, {-600, 600}, {0, 0}};
    for (const auto& corner : corners) {
        onEmu([&] { EXPECT_GT(hoop.send(1, 0, corner[0], corner[1], true, true), 0u); });
        stitch();
    }
    ASSERT_EQ(points().size(), 6u);
    EXPECT_FLOAT_EQ(points()[1].hoopXMovement, 120.0f);
    EXPECT_FLOAT_EQ(points()[1].xMovement, 120.0f);
    onUi([&] {
        // Room of 31 pixels left and right of the needle: 60 mm of travel each way fit at about
        // half a pixel a millimetre, plain sewing keeps the widget's scale.
        const float scale = observer_->hoopScale(4, 31, 80, 30);
        EXPECT_GT(scale, 0.0f);
        EXPECT_LE(scale * 60, 31.0f);
        CSimFabricObserver plain;
        EXPECT_FLOAT_EQ(plain.hoopScale(4, 31, 80, 30), 4.0f);

        // White lines on the black the kit's screen starts with, as the frame draws them: on a
        // surface in the middle of the widget, and on the frame's fabric in its lower part, where
        // the travel takes most of the fabric's width.
        CSimFabricObserver::setBlackOnWhite(false);
        struct Area {
            int32_t left, top, width, height;
        };
        for (const Area& a : {Area{26, 38, 64, 114}, Area{17, 47, 82, 126}}) {
            CSimFabricObserver::setSurfaceArea(a.left, a.top, a.width, a.height);
            testsupport::UiKit kit(400, 400);
            auto* background = new UIF::CUIFPanel(0, 0, 400, 400, 0, 0);
            auto* surface = new UIF::CUIFPanel(142, 105, 116, 190, observer_->getFabric(), 0, 0);
            surface->visualAspect(0);
            surface->setValue(4.0f);
            background->add(surface, false);
            kit.manager().add(background, true);
            kit.settle();
            const uint32_t blank = kit.screen().scanLines()[0][0] & 0xFFFFFF;
            int drawnInside = 0;
            int drawnOutside = 0;
            int32_t leftmost = 400;
            int32_t rightmost = -1;
            const int32_t x0 = 142 + a.left, y0 = 105 + a.top;
            for (int32_t y = 0; y < 400; ++y) {
                for (int32_t x = 0; x < 400; ++x) {
                    if ((kit.screen().scanLines()[y][x] & 0xFFFFFF) == blank) continue;
                    const bool inside = x >= x0 && x < x0 + a.width && y >= y0 && y < y0 + a.height;
                    ++(inside ? drawnInside : drawnOutside);
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
            }
            EXPECT_EQ(drawnOutside, 0) << a.left;
            EXPECT_GT(drawnInside, 40) << a.left;  // the four sides of the travel, the needle
            EXPECT_GT(rightmost - leftmost, a.width * 2 / 3) << a.left;
            peg::PegThing::destroy(background);
            kit.settle();
        }
        CSimFabricObserver::setBlackOnWhite(true);
        CSimFabricObserver::setSurfaceArea(0, 0, 0, 0);
    });
}

// What moves the fabric after the newest stitch, with the needle up, is drawn at once: the hoop
// sent from a 20 mm seam's last stitch to a place of its own (10 mm back and 10 mm aside) leaves
// the needle beside the seam's middle, and the feed dog's transport after a stitch carries that
// stitch away from the needle. Four pixels a millimetre in a widget the travel fits in; the green
// thread from the newest stitch to the needle does not cross the seam.
TEST_F(SimFabricTest, TheHoopSentOnAfterTheNewestStitchIsDrawnAtOnce) {
    withFabric();
    EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender hoop;
    const auto hoopAt = [&](int32_t x, int32_t y) { onEmu([&] { EXPECT_GT(hoop.send(1, 0, x, y, true, true), 0u); }); };
    struct Case {
        const char* name;
        std::function<void()> sew;
        // Where the seam's ends lie from the needle, in pixels: x from, x to, y from, y to.
        int32_t left, right, top, bottom;
    };
    const Case cases[] = {
        {"the hoop sent back after the last stitch",
         [&] {
             announce("FeedDogZPosition", -1);
             hoopAt(0, 0);
             stitch();
             hoopAt(0, 200);
             stitch();
             announce("NeedleBar", 1);
             hoopAt(100, 100);
         },
         -40, -40, -40, 40},
        {"the feed dog's transport after a stitch, shown with the next stitch",
         [&] {
             announce("FeedDogZPosition", 0);
             stitch();
             announce("FeedDogXPosition", 5);
             stitch();
             announce("NeedleBar", 1);
             announce("FeedDogXPosition", 10);
         },
         // The seam starts at the needle's ring, which covers its first pixels.
         5, 20, 0, 0},
    };
    CSimFabricObserver::setBlackOnWhite(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onUi([&] { observer_->clear(); });
        c.sew();
        ASSERT_EQ(points().size(), 2u);
        onUi([&] {
            testsupport::UiKit kit(300, 300);
            auto* background = new UIF::CUIFPanel(0, 0, 300, 300, 0, 0);
            auto* surface = new UIF::CUIFPanel(50, 20, 200, 260, observer_->getFabric(), 0, 0);
            surface->visualAspect(0);
            surface->setValue(4.0f);
            background->add(surface, false);
            kit.manager().add(background, true);
            kit.settle();
            // The seam in white, the needle up as a green disc in a blue ring.
            int32_t seam[4] = {300, -1, 300, -1};
            int32_t ring[4] = {300, -1, 300, -1};
            for (int32_t y = 0; y < 300; ++y) {
                for (int32_t x = 0; x < 300; ++x) {
                    const uint32_t pixel = kit.screen().scanLines()[y][x] & 0xFFFFFF;
                    int32_t* box = pixel == 0xFFFFFF ? seam : pixel == 0x0000BF ? ring : nullptr;
                    if (box == nullptr) continue;
                    box[0] = std::min(box[0], x);
                    box[1] = std::max(box[1], x);
                    box[2] = std::min(box[2], y);
                    box[3] = std::max(box[3], y);
                }
            }
            ASSERT_LE(seam[0], seam[1]) << "no seam drawn";
            ASSERT_LE(ring[0], ring[1]) << "no needle drawn";
            const int32_t nx = (ring[0] + ring[1]) / 2, ny = (ring[2] + ring[3]) / 2;
            // The newest stitch's own pixel is its dot, drawn in the fabric's colour.
            EXPECT_NEAR(seam[0] - nx, c.left, 1);
            EXPECT_NEAR(seam[1] - nx, c.right, 1);
            EXPECT_NEAR(seam[2] - ny, c.top, 1);
            EXPECT_NEAR(seam[3] - ny, c.bottom, 1);
            peg::PegThing::destroy(background);
            kit.settle();
        });
    }
    CSimFabricObserver::setBlackOnWhite(true);
    // Sent 60 mm off its only stitch, the hoop's travel is drawn smaller, that stitch kept within
    // the 31 pixels beside the needle.
    onUi([&] { observer_->clear(); });
    stitch();
    announce("NeedleBar", 1);
    hoopAt(700, 100);
    onUi([&] {
        const float scale = observer_->hoopScale(4, 31, 80, 30);
        EXPECT_GT(scale, 0.0f);
        EXPECT_LE(scale * 60, 31.0f);
    });
}

// The frame's widgets may hold the model, its drawer and the pointer actions after the observer
// has gone (the simulation ends before its frame is drawn for the last time): they do nothing.
TEST_F(SimFabricTest, WhatTheWidgetsHoldOutlivesTheObserverAndDoesNothing) {
    onUi([&] {
        CSimFabricObserver::CFabric* fabric = observer_->getFabric();
        UIF::IUIFBitmapProvider* drawer = fabric->bitmap();
        UIF::IUIFActionPosCB* actions[] = {observer_->getActionLBPressed(), observer_->getActionLBReleased(),
                                           observer_->getActionPointerMoved()};
        fabric->retain();
        drawer->retain();
        for (UIF::IUIFActionPosCB* action : actions) action->retain();
        delete observer_;
        observer_ = nullptr;
        drawer->drawMissing(nullptr);
        fabric->setValue(3);
        for (UIF::IUIFActionPosCB* action : actions) {
            action->performAt(nullptr, 5, 5);
            action->release();
        }
        drawer->release();
        fabric->release();
    });
}

}  // namespace uicsim_tests
