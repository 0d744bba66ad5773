// The hammer observer with IO points of the test on a manual tick: the
// pulsers' cycles and FPGA registers, the observation with the forbid
// message, and a configuration without a usable pulser.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "ums/chammerobserver.h"
#include "ums/cpulsebybrake.h"
#include "ums/cpulsebydigitalout.h"
#include "ums/cpulsebyfpga.h"
#include "ums/ctimedpulser.h"
#include "umsi/cmsgumshammerforbid.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "umstestsupport.h"

namespace ums_tests {

using namespace UMS;

namespace {

// A digital output whose range runs from 2 to 7.
class RangedOutput : public umstest::Output {
public:
    uint32_t getRangeMax() override { return 7; }
    uint32_t getRangeMin() override { return 2; }
};

class HammerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        ums_ = threads_.thread("UMS", 13);
        user_ = threads_.thread("MAC", 25);
    }
    void TearDown() override {
        on([&] {
            observer_.reset();
            pulser_.reset();
        });
        IOPI::IIOPointMGR::deleteInstance();
    }
    void on(testsupport::FunctionRef fn) {
        threads_.runOn(ums_, fn);
        threads_.drain();
    }
    void add(const char* name, IOPI::IIOPoint* point) {
        IOPI::IIOPointMGR::getInstance()->registerIOPoint(name, point);
    }
    void tick(int n) {
        for (int i = 0; i < n; ++i) threads_.advance(1);
        threads_.drain();
    }
    // An observer (drive-less) read from its configuration and initialised.
    bool observe(const std::string& configuration) {
        bool loaded = false;
        on([&] {
            observer_ = std::make_unique<CHammerObserver>(nullptr, ums_);
            loaded = testsupport::loadText("<root>" + configuration + "</root>", *observer_);
            observer_->initialize();
        });
        return loaded;
    }
    void send(testsupport::FunctionRef fn) {
        threads_.runOn(user_, fn);
        threads_.drain();
    }

    msgitest::Threads threads_;
    OMThread* ums_ = nullptr;
    OMThread* user_ = nullptr;
    std::unique_ptr<CTimedPulser> pulser_;
    std::unique_ptr<CHammerObserver> observer_;
};

}  // namespace

TEST_F(HammerTest, TheTimedPulsersRunAFiftyMillisecondCycle) {
    umstest::Output brake;
    RangedOutput pulse;
    add("doMainMotorBrake", &brake);
    add("doPulse", &pulse);
    struct Case {
        std::function<CTimedPulser*()> make;
        umstest::Output* output;
        std::vector<uint32_t> cycle;
        uint32_t rest;
    };
    const Case cases[] = {{[] { return new CPulseByBrake(); }, &brake, {0, 1, 1, 1, 0}, 0},
                          {[] {
                               auto* pulser = new CPulseByDigitalOut();
                               EXPECT_TRUE(testsupport::loadText(
                                   "<root><UMS_CPulseByDigitalOut><DigitalOut>doPulse</DigitalOut>"
                                   "</UMS_CPulseByDigitalOut></root>",
                                   *pulser));
                               return pulser;
                           },
                           &pulse,
                           {2, 7, 7, 7, 2},
                           2}};
    for (const Case& c : cases) {
        on([&] {
            pulser_.reset(c.make());
            ASSERT_TRUE(pulser_->initialize());
            pulser_->startPulsing();
        });
        // Counters 10, 20, 30, 40, 0: off below the weight of 15 ms.
        std::vector<uint32_t> expected;
        for (int turn = 0; turn < 2; ++turn) {
            for (size_t i = 0; i < c.cycle.size(); ++i) {
                tick(1);
                expected.push_back(c.cycle[i]);
            }
        }
        EXPECT_EQ(c.output->history, expected) << pulser_->getClassName();
        on([&] { pulser_->stopPulsing(); });
        tick(3);
        EXPECT_EQ(c.output->history.size(), expected.size() + 1);
        EXPECT_EQ(c.output->value, c.rest);
    }
}

TEST_F(HammerTest, TheFpgaPulserProgramsItsGenerator) {
    umstest::Output outputs[5];
    const char* names[] = {"doPWMHammerMode5", "doPWMHammerIntervalL", "doPWMHammerIntervalH", "doPWMHammerWeightL",
                           "doPWMHammerWeightH"};
    CPulseByFpga fpga;
    EXPECT_FALSE(fpga.initialize());  // no outputs yet
    for (int i = 0; i < 5; ++i) add(names[i], &outputs[i]);
    ASSERT_TRUE(fpga.initialize());
    EXPECT_EQ(outputs[1].value, 180u);
    EXPECT_EQ(outputs[2].value, 2u);
    EXPECT_EQ(outputs[3].value, 241u);
    EXPECT_EQ(outputs[4].value, 0u);
    fpga.startPulsing();
    EXPECT_EQ(outputs[0].value, 1u);
    fpga.stopPulsing();
    EXPECT_EQ(outputs[0].value, 0u);
}

TEST_F(HammerTest, AStillShaftInTheWindowIsHammeredUntilAForbidComes) {
    testsupport::TraceCapture trace;
    umstest::Position position(144);
    umstest::Output brake;
    add("IO_MachinePosition", &position);
    add("doMainMotorBrake", &brake);
    ASSERT_TRUE(
        observe("<UMS_CHammerObserver><InUse>1 </InUse><Pulser v=\"UMS_CPulseByBrake\"></Pulser>"
                "</UMS_CHammerObserver>"));
    ASSERT_TRUE(observer_->isInUse());
    on([&] { observer_->startObserve(); });
    EXPECT_EQ(observer_->getState(), CHammerObserver::outWindow);
    auto window = [&](bool in) {
        send([&] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender sender;
            sender.send(CHammerObserver::kWindow, in, 1, 0);
        });
    };
    window(true);
    EXPECT_EQ(observer_->getState(), CHammerObserver::Idle);
    // A turning shaft is checked every 50 ms and never hammered.
    for (int i = 0; i < 3; ++i) {
        position.move(1);
        tick(5);
    }
    EXPECT_EQ(observer_->getState(), CHammerObserver::Idle);
    tick(5);
    EXPECT_EQ(observer_->getState(), CHammerObserver::Hammer);
    tick(2);
    EXPECT_FALSE(brake.history.empty());

    // A forbid stops the pulser and the observation; a permit observes again.
    auto forbid = [&](bool value) {
        send([&] {
            UMSI::CMsgUMSHammerForbid::CMsgUMSHammerForbidSender sender;
            sender.send(value);
        });
    };
    forbid(true);
    EXPECT_EQ(observer_->getState(), CHammerObserver::forbiddenObserve);
    EXPECT_EQ(brake.value, 0u);
    const size_t writes = brake.history.size();
    tick(10);
    EXPECT_EQ(brake.history.size(), writes);
    forbid(false);
    EXPECT_EQ(observer_->getState(), CHammerObserver::outWindow);
    on([&] { observer_->stopObserve(); });
    EXPECT_EQ(observer_->getState(), CHammerObserver::deactivated);
    EXPECT_FALSE(trace.contains("Main Motor Blocked"));
}

TEST_F(HammerTest, WithoutAUsablePulserTheHammerModeIsOff) {
    umstest::Position position(144);
    add("IO_MachinePosition", &position);
    testsupport::TraceCapture trace;
    // In use without a pulser: cleared, with an error record.
    ASSERT_TRUE(observe("<UMS_CHammerObserver><InUse>1 </InUse></UMS_CHammerObserver>"));
    EXPECT_FALSE(observer_->isInUse());
    EXPECT_EQ(trace.count("InUse without a Pulser"), 1);
    // Not in use: the drive's calls do nothing, the forbid still counts.
    on([&] { observer_->startObserve(); });
    EXPECT_EQ(observer_->getState(), CHammerObserver::deactivated);
    send([&] {
        UMSI::CMsgUMSHammerForbid::CMsgUMSHammerForbidSender sender;
        sender.send(true);
    });
    EXPECT_EQ(observer_->getState(), CHammerObserver::forbiddenDeactivated);

    // A pulser whose output is missing, and one the observer does not know.
    ASSERT_TRUE(
        observe("<UMS_CHammerObserver><InUse>1 </InUse><Pulser v=\"UMS_CPulseByBrake\"></Pulser>"
                "</UMS_CHammerObserver>"));
    EXPECT_FALSE(observer_->isInUse());
    EXPECT_FALSE(
        observe("<UMS_CHammerObserver><InUse>1 </InUse><Pulser v=\"UMS_CPulseBySong\"></Pulser>"
                "</UMS_CHammerObserver>"));
    EXPECT_EQ(trace.count("unknown pulser: UMS_CPulseBySong"), 1);
    EXPECT_FALSE(observer_->isInUse());
}

}  // namespace ums_tests
