// The needle position X handler with its authored configuration, the authored
// emulated machine, main drive and encoder windows on a manual tick.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "iopi/iiopointmgr.h"
#include "iopi/iopiregistration.h"
#include "iopi/istepper.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "npxi/cmsgnpxmovetopositionsteps.h"
#include "npxi/cmsgnpxsetcurrent.h"
#include "npxi/cmsgnpxsetmaxtraversingrangemm.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "npxom2/cnpxhandler.h"
#include "npxom2/csteppercmdtriggerthickness.h"
#include "npxom2/npxom2registration.h"
#include "pari/cmsgparparameterchanged.h"
#include "pfe/cderivation.h"
#include "pfe/cexpressionnamespace.h"
#include "pfe/crotor.h"
#include "pfe/cstepperoutputpoint.h"
#include "platform/registrystore.h"
#include "support/authoreddrive.h"
#include "support/messagechannels.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/imanagercb.h"
#include "uhd/csteppercmdtriggerumsrestricted.h"
#include "ums/cdrive.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace npxom2_tests {

using NPXOM2::CNPXHandler;

namespace {

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct Outcome : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override { ++failed; }
    int failed = 0;
};

class States : public NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedReceiver {
public:
    void onMsgNPXStateChanged(const NPXI::CMsgNPXStateChanged& m) override {
        seen.add(m.getPositionSteps() ? *m.getPositionSteps() : kNull);
    }
    static constexpr int32_t kNull = -99999;
    msgitest::Log<int32_t> seen;
};

class MinTimes : public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeReceiver {
public:
    void onMsgUMSPositionSetMinWindowTime(const UMSI::CMsgUMSPositionSetMinWindowTime& m) override {
        if (m.getWindowName().rfind("NPX_", 0) == 0) seen.add({m.getWindowName(), m.getMinTimeUs()});
    }
    msgitest::Log<std::pair<std::string, uint32_t>> seen;
};

class NeedleAxisTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            IOPI::registerCreators();
            NPXOM2::registerCreators();
            return true;
        }();
        (void)registered;
        platform::RegistryStore& store = platform::RegistryStore::instance();
        for (const char* key :
             {"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor", "doMainMotorDirection", "stNeedlePositionX"}) {
            store.deleteValue(std::string("Software\\Corvane\\Tqx\\PFE\\Expressions\\") + key, "Value");
        }
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        testsupport::resetMessageChannels();
        NPXI::CMsgNPXStateChanged::resetLastForTest();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        persistence_.texts[CNPXHandler::kClassName] = testsupport::authoredText("NPXOM2_CNPXHandler1.xml");
        pfe_ = threads_.thread("PFE", 15);
        ums_ = threads_.thread("UMS", 13);
        npx_ = threads_.thread("NPX", 20);
        threads_.runOn(pfe_, [&] {
            space_ = std::make_unique<PFE::CExpressionNamespace>();
            space_->loadText(testsupport::authoredText("EmulatedMachine1.xml"), "EmulatedMachine1.xml");
            space_->resolve();
        });
        mainDrive_ =
            std::make_unique<testsupport::AuthoredDrive>(threads_, ums_, phase_, testsupport::AuthoredDrive::Options{});
        ASSERT_TRUE(mainDrive_->built());
        threads_.runOn(npx_, [&] {
            states_ = std::make_unique<States>();
            minTimes_ = std::make_unique<MinTimes>();
        });
        threads_.drain();
        ASSERT_EQ(phase_.failed, 0);
    }
    void TearDown() override {
        threads_.runOn(npx_, [&] {
            handler_.reset();
            states_.reset();
            minTimes_.reset();
        });
        mainDrive_.reset();
        threads_.runOn(pfe_, [&] { space_.reset(); });
        threads_.drain();
        testsupport::resetMessageChannels();
        NPXI::CMsgNPXStateChanged::resetLastForTest();
        IOPI::IIOPointMGR::deleteInstance();
    }
    bool configure() {
        bool ok = false;
        threads_.runOn(npx_, [&] {
            handler_ = std::make_unique<CNPXHandler>(npx_);
            ok = handler_->readConfiguration(&persistence_);
        });
        threads_.drain();
        return ok;
    }
    void on(const std::function<void()>& fn) {
        threads_.runOn(npx_, fn);
        threads_.drain();
    }
    // One tick of 10 ms: the framework's, then the emulator's.
    void step() {
        auto* rotor = static_cast<PFE::CRotor*>(space_->getExpressions().at("MainShaftRotor"));
        auto* motion = static_cast<PFE::CDerivation*>(space_->getExpressions().at("ShaftMotion"));
        threads_.advance(1);
        threads_.runOn(pfe_, [&] {
            rotor->tick();
            motion->tick();
        });
        threads_.drain();
    }
    void settle(int ticks = 20) {
        for (int i = 0; i < ticks; ++i) step();
    }
    // The emulated stepper in half steps (400 a unit).
    double needleHalfSteps() {
        auto* stepper = dynamic_cast<PFE::CStepperOutputPoint*>(
            IOPI::IStepper::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("stNeedlePositionX")));
        return stepper->getPosition() * 400.0;
    }
    void sendSteps(int32_t steps, int32_t behavior) {
        threads_.runOn(ums_, [&] {
            NPXI::CMsgNPXMoveToPositionSteps::CMsgNPXMoveToPositionStepsSender sender;
            sender.send(steps, behavior);
        });
        threads_.drain();
    }
    // Configured and calibrated with the shaft at rest at 0.
    void calibrated() {
        ASSERT_TRUE(configure());
        on([&] { handler_->calibrate(0); });
        settle();
        ASSERT_EQ(states_->seen.values(), (std::vector<int32_t>{States::kNull, 0}));
    }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* npx_ = nullptr;
    Outcome phase_;
    testsupport::TextStore persistence_;
    std::unique_ptr<PFE::CExpressionNamespace> space_;
    std::unique_ptr<testsupport::AuthoredDrive> mainDrive_;
    std::unique_ptr<States> states_;
    std::unique_ptr<MinTimes> minTimes_;
    std::unique_ptr<CNPXHandler> handler_;
};

}  // namespace

TEST_F(NeedleAxisTest, ConfigurationAnnouncesNoPositionAndCalibrationEndsAtTheRequestedTarget) {
    ASSERT_TRUE(configure());
    EXPECT_EQ(states_->seen.values(), std::vector<int32_t>{States::kNull});
    EXPECT_EQ(handler_->getTrigger()->getWindowName(), "NPX_MoveThin");
    EXPECT_EQ(handler_->getMaxSteps(), 220);
    // The shaft rests at 0, inside the thin-fabric window: the calibration runs at once.
    on([&] { handler_->calibrate(0); });
    settle();
    EXPECT_EQ(states_->seen.values(), (std::vector<int32_t>{States::kNull, 0}));
    // The emulated end stop equals the position after calibration: both agree.
    EXPECT_NEAR(needleHalfSteps(), handler_->getPosition(), 0.5);
    auto last = NPXI::CMsgNPXStateChanged::getLastState();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(NPXI::CMsgNPXStateChanged::mmToSteps(2.0), 40);
}

TEST_F(NeedleAxisTest, AnUrgentMoveRunsAtOnceAndARepeatedTargetIsIgnored) {
    calibrated();
    sendSteps(40, 1);
    settle();
    EXPECT_EQ(states_->seen.values().back(), 40);
    EXPECT_NEAR(needleHalfSteps(), 40.0, 0.5);
    const size_t count = states_->seen.values().size();
    sendSteps(40, 1);
    settle();
    EXPECT_EQ(states_->seen.values().size(), count);
}

TEST_F(NeedleAxisTest, AWindowBoundMoveWaitsForTheShaftToPassTheWindow) {
    calibrated();
    // Turn the shaft until the needle is in the fabric (outside every NPX_Move window).
    threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(300, 0); });
    int guard = 0;
    while (!handler_->getTrigger()->isInWindow() && guard++ < 100) step();
    while (handler_->getTrigger()->isInWindow() && guard++ < 200) step();
    ASSERT_FALSE(handler_->getTrigger()->isInWindow());
    sendSteps(-60, 0);
    EXPECT_NEAR(needleHalfSteps(), 0.0, 0.5);
    EXPECT_EQ(states_->seen.values().back(), 0);
    while (states_->seen.values().back() != -60 && guard++ < 400) step();
    EXPECT_EQ(states_->seen.values().back(), -60);
    EXPECT_NEAR(needleHalfSteps(), -60.0, 0.5);
}

TEST_F(NeedleAxisTest, ATargetAskedForWhileTheCurrentIsOffIsReachedAfterSwitchingItOn) {
    calibrated();
    auto current = [&](int32_t setting) {
        threads_.runOn(ums_, [&] {
            NPXI::CMsgNPXSetCurrent::CMsgNPXSetCurrentSender sender;
            sender.send(setting);
        });
        threads_.drain();
        settle();
    };
    current(1);
    EXPECT_TRUE(handler_->isCurrentOff());
    sendSteps(30, 1);
    settle();
    EXPECT_NE(states_->seen.values().back(), 30);
    current(0);
    EXPECT_FALSE(handler_->isCurrentOff());
    EXPECT_EQ(states_->seen.values().back(), 30);
    EXPECT_NEAR(needleHalfSteps(), 30.0, 0.5);
}

TEST_F(NeedleAxisTest, TheLargestStrokeSetsTheWindowsMinimumTime) {
    calibrated();
    auto stroke = [&](float mm) {
        threads_.runOn(ums_, [&] {
            NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmSender sender;
            sender.send(-4.5f, 4.5f, mm);
        });
        threads_.drain();
        return minTimes_->seen.values().empty() ? 0u : minTimes_->seen.values().back().second;
    };
    const uint32_t nine = stroke(9.0f);
    const uint32_t four = stroke(4.0f);
    // The authored ramp: a 9 mm swing about 40 ms, a 4 mm swing about 18 ms.
    EXPECT_NEAR(nine, 40000u, 4000u);
    EXPECT_NEAR(four, 18000u, 2000u);
    // Beyond the range: the time of the largest step count; not a number: ignored.
    EXPECT_GE(stroke(1000.0f), nine);
    const size_t count = minTimes_->seen.values().size();
    stroke(std::nanf(""));
    EXPECT_EQ(minTimes_->seen.values().size(), count);
}

TEST_F(NeedleAxisTest, TheRampNearAnEndStopIsReduceSwing) {
    persistence_.texts[CNPXHandler::kClassName] =
        replaced(replaced(testsupport::authoredText("NPXOM2_CNPXHandler1.xml"), "<DeviceUnitRangeMin>-90 ",
                          "<DeviceUnitRangeMin>0 "),
                 "<DeviceUnitRangeMax>90 ", "<DeviceUnitRangeMax>400 ");
    ASSERT_TRUE(configure());
    struct Case {
        int32_t current, target;
        bool reduce;
    };
    for (const Case& c : {Case{390, 395, true}, Case{379, 395, false}, Case{15, 5, true}, Case{15, 30, false}}) {
        on([&] {
            const bool reduce =
                handler_->chooseRampStrategy(c.current, c.target).get() == handler_->getReduceSwing().get();
            EXPECT_EQ(reduce, c.reduce) << c.current << " -> " << c.target;
        });
    }
}

TEST_F(NeedleAxisTest, TheThicknessSelectsTheWindowByUpperEnds) {
    auto table = [&](const std::vector<std::tuple<std::string, float, float>>& rows) {
        std::string text = "<StepperCmdTriggerThickness>\n";
        for (const auto& [window, min, max] : rows)
            text += "<Element v=\"CStepperCmdTriggerThickness\"><UMSWindow>" + window +
                    "</UMSWindow><FabricThicknessMin>" + std::to_string(min) +
                    "</FabricThicknessMin><FabricThicknessMax>" + std::to_string(max) +
                    "</FabricThicknessMax></Element>\n";
        const std::string authoredText = testsupport::authoredText("NPXOM2_CNPXHandler1.xml");
        const auto from = authoredText.find("<StepperCmdTriggerThickness>");
        const auto to = authoredText.find("</StepperCmdTriggerThickness>");
        persistence_.texts[CNPXHandler::kClassName] = authoredText.substr(0, from) + text + authoredText.substr(to);
    };
    auto window = [&](float thickness) {
        std::string name;
        on([&] {
            handler_->selectThicknessWindow(thickness);
            name = handler_->getTrigger()->getPendingWindowName().empty()
                       ? handler_->getTrigger()->getWindowName()
                       : handler_->getTrigger()->getPendingWindowName();
        });
        return name;
    };
    // Given unsorted: sorted by the lower end at configuration.
    table({{"NPX_MoveThick", 3.0f, 10.0f}, {"NPX_MoveThin", 0.0f, 1.0f}, {"NPX_MoveMedium", 1.0f, 3.0f}});
    ASSERT_TRUE(configure());
    EXPECT_EQ(handler_->getTrigger()->getWindowName(), "NPX_MoveThin");
    EXPECT_EQ(window(2.0f), "NPX_MoveMedium");
    EXPECT_EQ(window(1.0f), "NPX_MoveMedium");  // within the selected row
    EXPECT_EQ(window(5.0f), "NPX_MoveThick");
    EXPECT_EQ(window(0.5f), "NPX_MoveThin");
    EXPECT_EQ(window(1.0f), "NPX_MoveThin");
    // Thicker than every row: the row with the largest upper end stays.
    testsupport::TraceCapture capture;
    EXPECT_EQ(window(50.0f), "NPX_MoveThick");
    EXPECT_EQ(window(std::nanf("")), "NPX_MoveThick");

    // The scan looks at upper ends only.
    on([&] { handler_.reset(); });
    table({{"NPX_MoveThick", 2.0f, 5.0f}, {"NPX_MoveThin", 0.0f, 1.0f}});
    ASSERT_TRUE(configure());
    EXPECT_EQ(window(1.5f), "NPX_MoveThick");
}

TEST_F(NeedleAxisTest, ABrokenConfigurationFailsReadConfiguration) {
    const std::string text = testsupport::authoredText("NPXOM2_CNPXHandler1.xml");
    const auto from = text.find("<StepperCmdTriggerThickness>");
    const auto to = text.find("</StepperCmdTriggerThickness>");
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases{
        {"equal ends in steps", replaced(text, "<DeviceUnitRangeMax>90 ", "<DeviceUnitRangeMax>-90 ")},
        {"equal ends in mm", replaced(text, "<LogicalUnitRangeMax>4.5 ", "<LogicalUnitRangeMax>-4.5 ")},
        {"empty thickness table", text.substr(0, from) + "<StepperCmdTriggerThickness>\n" + text.substr(to)},
        {"no Default strategy",
         replaced(text, "<StrategyName>Default</StrategyName>", "<StrategyName>Other</StrategyName>")},
    };
    for (const Case& c : cases) {
        testsupport::TraceCapture capture;
        persistence_.texts[CNPXHandler::kClassName] = c.text;
        EXPECT_FALSE(configure()) << c.what;
        on([&] { handler_.reset(); });
    }
    EXPECT_TRUE(states_->seen.values().empty());
}

}  // namespace npxom2_tests
