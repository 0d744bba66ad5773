// The length-measurement sensor of the authored emulated machine: its travel
// counter follows the fabric fed by the feed dog, 3 counts a millimetre, and
// counts only while both channels are sensitive enough.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "iopi/ianalogoutput.h"
#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "support/emulatedmachine.h"
#include "support/threadrunner.h"

namespace lmsfum_tests {

class LmsSensorData : public testing::Test {
protected:
    void SetUp() override {
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe_ = threads_.thread("PFE", 15);
        machine_ = std::make_unique<testsupport::EmulatedMachine>(
            threads_, pfe_,
            std::vector<std::string>{"MainShaftRotor", "HandwheelTurn_In", "stFabricFeedY", "aoLmsChannelA",
                                     "aoLmsChannelB", "LmsFeedTravel", "LmsStandTravel"});
        machine_->step(3, {"ShaftMotion"});
    }
    void TearDown() override {
        machine_.reset();
        IOPI::IIOPointMGR::deleteInstance();
    }
    IOPI::IIOPoint* point(const char* name) { return IOPI::IIOPointMGR::getInstance()->getIOPoint(name); }
    void sensitivities(uint32_t a, uint32_t b) {
        threads_.runOn(pfe_, [&] {
            IOPI::IAnalogOutput::fromIOPoint(point("aoLmsChannelA"))->setValue(a);
            IOPI::IAnalogOutput::fromIOPoint(point("aoLmsChannelB"))->setValue(b);
        });
    }
    uint32_t counter() {
        uint32_t value = 0;
        EXPECT_TRUE(IOPI::IDigitalInput::fromIOPoint(point("diLmsAbCounter"))->getValue(value));
        return value;
    }
    // The counts since the given value, the short way round.
    int32_t since(uint32_t before) {
        const int32_t d = static_cast<int32_t>((counter() + 65536 - before) % 65536);
        return d >= 32768 ? d - 65536 : d;
    }
    // One turn of the hand wheel from the needle's top, then the shaft at rest.
    void turn() {
        for (int k = 1; k < 20; ++k) machine_->setItem("HandwheelTurn_In", k * 0.05);
        machine_->setItem("HandwheelTurn_In", 0.0);
        machine_->step(3, {"ShaftMotion"});
    }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
};

TEST_F(LmsSensorData, TheSensorCountsTheFeedOfEachStitchWhileItIsSensitive) {
    ASSERT_NE(IOPI::IDigitalOutput::fromIOPoint(point("doLmsFilter")), nullptr);
    auto* channel = dynamic_cast<IOPI::INumericIOPoint*>(point("aoLmsChannelA"));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->getRangeMax(), 255u);
    auto* travel = dynamic_cast<IOPI::INumericIOPoint*>(point("diLmsAbCounter"));
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(travel->getRangeMax(), 65535u);

    sensitivities(86, 88);
    machine_->setItem("stFabricFeedY", 0.125);  // 2.5 mm
    machine_->step(3, {"ShaftMotion"});
    uint32_t before = counter();
    turn();
    EXPECT_GE(since(before), 7);
    EXPECT_LE(since(before), 8);
    before = counter();
    turn();
    turn();
    EXPECT_NEAR(since(before), 15, 1);  // 2 x 7.5

    // Reverse feed counts down.
    machine_->setItem("stFabricFeedY", -0.125);
    machine_->step(3, {"ShaftMotion"});
    before = counter();
    turn();
    turn();
    EXPECT_NEAR(since(before), -15, 1);

    // One channel below the threshold: the sensor sees nothing.
    sensitivities(79, 88);
    before = counter();
    turn();
    EXPECT_EQ(since(before), 0);
}

TEST_F(LmsSensorData, WhileTheShaftStandsTheFeedStepperMovesTheFabric) {
    sensitivities(86, 88);
    const uint32_t before = counter();
    machine_->setItem("stFabricFeedY", -0.25);  // half the feed range, 5 mm
    EXPECT_LE(since(before), -16);
    sensitivities(40, 40);
    const uint32_t after = counter();
    machine_->setItem("stFabricFeedY", 0.25);
    EXPECT_EQ(since(after), 0);
}

}  // namespace lmsfum_tests
