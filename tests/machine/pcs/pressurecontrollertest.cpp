// The pressure controller strategies: the spring model, the three algorithms,
// the window and drive gate, the stored form and the lifecycle checks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pcs/cpcspressurecontrollerstratconstant.h"
#include "pcs/cpcspressurecontrollerstratfloating.h"
#include "pcs/cpcspressurecontrollerstratregulation.h"
#include "pcs/pcstrace.h"
#include "support/servicetable.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace pcs_tests {

using namespace PCS;

namespace {

// Required 3 N against the preload 3 N with neither thickness nor minimum:
// the deviation in mm equals the stepper position.
PCSI::CPCSPressureControllerInput deviationOf(float mm, int64_t timeUs) {
    // The pressure on the fabric is 3 N plus 0.635 N for each mm by which the thickness exceeds
    // the position. With thickness 0 and position 0.5 that is 2.6825 N, and the missing 0.3175 N
    // divided by 0.635 gives back 0.5 mm.
    PCSI::CPCSPressureControllerInput input;
    input.position = mm;
    input.requiredPressure = 3000;
    input.timeStamp = timeUs;
    return input;
}

class PressureControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        // The controller is built, stepped and destroyed on the PFP thread, while the messages it
        // receives are sent from the UMS thread.
        pfp_ = threads_.thread("PFP", 22);
        ums_ = threads_.thread("UMS", 13);
    }
    void TearDown() override {
        // Destroyed on the thread it was built on, before the fixture's members go.
        threads_.runOn(pfp_, [&] { controller_.reset(); });
        threads_.drain();
    }
    // A started controller of the mode; without a minimum pressure unless kept.
    template <class Strategy>
    void make(bool keepMinimum = false, int32_t tracePeriod = 0) {
        // Stores the strategy's own defaults as text, with the trace period put in, and reads them
        // back through the normal configuration path.
        threads_.runOn(pfp_, [&] {
            // The new controller is complete before the assignment destroys the previous one, so a
            // test may call make() repeatedly and starts each time without old state.
            controller_ = std::make_unique<Strategy>();
            std::string xml = testsupport::toXmlEnv(*controller_);
            const std::string from = "<Trace>0 </Trace>";
            // Depends on the exact default text of the trace element; if it is not found, replace
            // throws std::out_of_range.
            xml.replace(xml.find(from), from.size(), "<Trace>" + std::to_string(tracePeriod) + " </Trace>");
            persistence_.texts[controller_->getClassName()] = xml;
            ASSERT_TRUE(controller_->readConfiguration(&persistence_)) << xml;
            if (!keepMinimum) {
                // Cleared after the reading, which would otherwise bring the stored values back,
                // so that the 3 N of deviationOf are used as given.
                controller_->getBaseConfig().minPressureOffset = 0.0f;
                controller_->getBaseConfig().minPressureFactor = 0.0f;
            }
            // Initialize has to come before start; the death test at the end covers the wrong
            // order.
            controller_->initialize(SYMI::CConfirmationTokenPtr());
            controller_->start();
        });
        threads_.drain();
    }
    // Runs one control step and returns position minus new position: a positive correction means
    // the new position is the smaller one.
    float step(const PCSI::CPCSPressureControllerInput& input) {
        PCSI::CPCSPressureControllerResult result;
        threads_.runOn(pfp_, [&] { controller_->calculate(input, result); });
        return input.position - result.newPosition;  // the correction
    }
    void publish(int32_t id, PARI::CVariant* value) {
        // Sent from the other thread as a real announcement; the drain lets the controller take it
        // in before the next step.
        threads_.runOn(ums_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
        });
        threads_.drain();
    }
    // State 0 stands for a drive at rest and 1 for a running one. Without a window name just the
    // state is sent, and the last window message keeps its effect.
    void drive(int32_t state, const char* window = nullptr, bool in = false) {
        threads_.runOn(ums_, [&] {
            UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender states;
            states.send(state);
            if (window != nullptr) {
                UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender windows;
                windows.send(window, in, 1, 0);
            }
        });
        threads_.drain();
    }

    msgitest::Threads threads_;
    OMThread* pfp_ = nullptr;
    OMThread* ums_ = nullptr;
    testsupport::TextStore persistence_;
    std::unique_ptr<CBasePressureController> controller_;
};

}  // namespace

TEST_F(PressureControllerTest, TheSpringModelAndTheMinimumPressureGiveTheFirstFloatingStep) {
    // Keeps the minimum pressure, which here raises the required 5.0 N to 5.6 N.
    make<CPCSPressureControllerStratFloating>(true);
    PCSI::CPCSPressureControllerInput input;
    input.calculatedThickness = 1.0f;
    input.steadyThickness = 1.0f;
    input.position = -2.0f;
    input.requiredPressure = 5000;
    input.timeStamp = 1000;
    const float correction = step(input);
    // The thickness exceeds the position by 1.0 + 2.0 = 3 mm, and 3.0 + 3 x 0.635 = 4.905 N.
    EXPECT_NEAR(controller_->getPressureOnFabric(), 4.905f, 1e-5f);
    EXPECT_NEAR(controller_->getRequiredPressure(), 5.6f, 1e-5f);  // the minimum 1.0 x 0.6 + 5.0
    EXPECT_NEAR(controller_->getDeviationDistance(), 0.695f / 0.635f, 1e-4f);
    // 5.6 - 4.905 leaves 0.695 N, or about 1.0945 mm; as a first step it is multiplied by 0.77
    // alone, about 0.843 mm.
    EXPECT_NEAR(correction, 0.77f * 0.695f / 0.635f, 1e-4f);
    EXPECT_NEAR(controller_->getDistanceCorrection(), correction, 1e-6f);
}

TEST_F(PressureControllerTest, EachModeTurnsTheDeviationIntoItsCorrection) {
    struct Case {
        const char* mode;
        std::vector<std::pair<float, int64_t>> steps;  // deviation mm, time us
        float correction;                              // of the last step
    };
    // Steps lie 20000 us apart, which is the 0.02 s in the integral and derivative terms. The case
    // ending at 0.6 mm adds up as 0.462 + 0.000132 + 0.11. After the 5 mm step the integral begins
    // again, so the last two steps contribute 0.00011 each: 0.385 + 0.00022.
    const std::vector<Case> cases = {
        {"Constant", {{0.9f, 1000}}, 0.0f},  // 0.09 inside the dead zone 0.099
        {"Constant", {{1.0f, 1000}}, 0.1f},
        {"Constant", {{-1.0f, 1000}, {-1.0f, 21000}}, -0.1f},                                 // no integral, no memory
        {"Floating", {{5.0f, 1000}}, 2.99f},                                                  // 3.85 limited
        {"Floating", {{0.5f, 1000}}, 0.385f},                                                 // first step: P alone
        {"Floating", {{0.5f, 1000}, {0.5f, 21000}}, 0.38511f},                                // + I 0.011 x 0.02 x 0.5
        {"Floating", {{0.5f, 1000}, {0.6f, 21000}}, 0.572132f},                               // + D 0.1 x 0.022 / 0.02
        {"Floating", {{0.5f, 1000}, {5.0f, 21000}, {0.5f, 41000}, {0.5f, 61000}}, 0.38522f},  // integral reset at 5 mm
        {"Regulation", {{0.05f, 1000}}, 0.033f},                  // 0.66 x 0.05 above the zone 0.03
        {"Regulation", {{0.04f, 1000}}, 0.0f},                    // 0.0264 inside the zone
        {"Regulation", {{0.05f, 1000}, {0.05f, 21000}}, 0.033f},  // no integral inside 0.099
        {"Regulation", {{0.5f, 1000}, {0.5f, 21000}}, 0.33044f},  // + I 0.044 x 0.02 x 0.5
    };
    for (const Case& c : cases) {
        const std::string mode = c.mode;
        // Building a controller for each case keeps the integral and the last deviation of one
        // case out of the next.
        if (mode == "Constant") make<CPCSPressureControllerStratConstant>();
        if (mode == "Floating") make<CPCSPressureControllerStratFloating>();
        if (mode == "Regulation") make<CPCSPressureControllerStratRegulation>();
        float correction = 0.0f;
        // Earlier steps only build up the state; the correction of the last one is compared.
        for (const auto& [mm, us] : c.steps) correction = step(deviationOf(mm, us));
        EXPECT_NEAR(correction, c.correction, 1e-5f) << mode << " " << c.steps.back().first;
    }
}

TEST_F(PressureControllerTest, NoCorrectionWhileThePositionIsInvalidOrTheDriveRunsOutsideTheWindow) {
    make<CPCSPressureControllerStratFloating>();
    EXPECT_NEAR(step(deviationOf(0.5f, 1000)), 0.385f, 1e-5f);
    // The deviation of 0.9 mm differs on purpose: had it been taken over, the derivative term of
    // the next control step would show it.
    PCSI::CPCSPressureControllerInput invalid = deviationOf(0.9f, 11000);
    invalid.positionInvalid = true;
    EXPECT_EQ(step(invalid), 0.0f);
    EXPECT_EQ(controller_->getDistanceCorrection(), 0.0f);
    EXPECT_NEAR(controller_->getDeviationDistance(), 0.5f, 1e-6f);  // the last control step's
    // The drive runs and no window has been reported yet, which counts as being outside.
    drive(1);
    EXPECT_EQ(step(deviationOf(0.5f, 16000)), 0.0f);
    drive(1, "FFY_Enable", true);
    // The elapsed time spans every step since the last control step: 20 ms.
    EXPECT_NEAR(step(deviationOf(0.5f, 21000)), 0.38511f, 1e-5f);
    drive(1, "FFY_Enable", false);
    EXPECT_EQ(step(deviationOf(0.5f, 31000)), 0.0f);
    // At rest the window no longer matters, so corrections resume although the last report said
    // outside.
    drive(0);
    EXPECT_GT(step(deviationOf(0.5f, 41000)), 0.0f);
}

TEST_F(PressureControllerTest, TheSpringParametersReplaceTheStoredValuesAndARateOfZeroCorrectsNothing) {
    make<CPCSPressureControllerStratConstant>();
    const CSharedGeneralConfig& shared = controller_->getSharedConfig();
    EXPECT_FLOAT_EQ(shared.getSpringF0(), 3.0f);
    EXPECT_FLOAT_EQ(shared.getSpringRate(), 0.635f);
    // Parameter 332 carries thousandths as an integer, 4200 for 4.2 N, whereas 331 carries the
    // rate directly as a float.
    publish(332, new PARI::CVariant(int32_t{4200}));
    publish(331, new PARI::CVariant(1.5f));
    EXPECT_FLOAT_EQ(shared.getSpringF0(), 4.2f);
    EXPECT_FLOAT_EQ(shared.getSpringRate(), 1.5f);
    testsupport::TraceCapture capture;
    // The deviation is a pressure divided by the rate, so zero and negative rates must be caught
    // before the division.
    for (float rate : {0.0f, -1.0f}) {
        publish(331, new PARI::CVariant(rate));
        for (int64_t us : {1000, 21000}) EXPECT_EQ(step(deviationOf(2.0f, us)), 0.0f) << rate;
    }
    // Four steps but two traces: the message comes once for each announced rate, not with each
    // step.
    EXPECT_EQ(capture.count("is not positive, no correction"), 2) << capture.text();
    publish(331, new PARI::CVariant(0.635f));
    publish(332, new PARI::CVariant(int32_t{3000}));
    // A positive rate is enough to resume: 0.1 x 2.0 mm = 0.2.
    EXPECT_NEAR(step(deviationOf(2.0f, 41000)), 0.2f, 1e-5f);
}

TEST_F(PressureControllerTest, TheStoredTracePeriodPicksTheTraceSteps) {
    // The threshold belongs to the trace source shared by the whole module, so it is lowered to
    // let the info traces through and reset at the end.
    PCS::trace.source().setThreshold(TCSI::TL_INFO);
    for (int32_t period : {0, 1, 3}) {
        make<CPCSPressureControllerStratRegulation>(false, period);
        // Created after make(), so just the traces of the seven steps are counted.
        testsupport::TraceCapture capture;
        for (int64_t i = 0; i < 7; ++i) step(deviationOf(0.5f, 1000 + i * 20000));
        // Period 0 turns the trace off, 1 traces each step, and 3 traces the first step and then
        // each third one after it.
        const int expected = period == 0 ? 0 : period == 1 ? 7 : 3;  // steps 1, 4 and 7
        EXPECT_EQ(capture.count("CBasePressureController:: on Fabric"), expected) << period;
    }
    PCS::trace.source().resetThreshold();
}

TEST(PressureControllerDeathTest, AStepOrAStartBeforeItsTimeIsFatal) {
    // Start without initialize. The statement runs in a child process, so its abort leaves the
    // test program running.
    EXPECT_DEATH(
        {
            CPCSPressureControllerStratFloating controller;
            controller.start();
        },
        "Assertion failed");
    // Initialized but never started: the first calculate must stop the program.
    EXPECT_DEATH(
        {
            CPCSPressureControllerStratFloating controller;
            controller.initialize(SYMI::CConfirmationTokenPtr());
            PCSI::CPCSPressureControllerResult result;
            controller.calculate(deviationOf(1.0f, 1000), result);
        },
        "Assertion failed");
}

}  // namespace pcs_tests
