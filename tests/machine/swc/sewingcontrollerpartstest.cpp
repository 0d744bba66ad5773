// The sewing controller's small parts: the parameter-changed queue and the
// condition-item sender on a working thread, the processor's user callback,
// the axis ranges the helper publishes and the length-measurement stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "swc/csewingcontrollercb.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswchelper.h"
#include "swc/cswclmssensorcb.h"
#include "swc/cswclmsupdater.h"
#include "swc/cswcmsgparameterchangedqueue.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"
#include "nullprocessor.h"
#include "nullsewingcontroller.h"

namespace swc_tests {

namespace {

using PartsParameterPtr = MMU::CRcPtr<PARI::CParameter>;
using Queue = SWC::CSewingController::CSwcMsgParameterChangedQueue;
using ConditionSender = SWC::CSewingController::CSwcConditionItemStateChangedSender;

PartsParameterPtr floatParameter(uint16_t id, float value) {
    return PartsParameterPtr(new PARI::CParameter(id, new PARI::CVariant(value)));
}

// What a listener saw of the published parameters and condition items.
class Listener : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                 public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver {
public:
    explicit Listener(const std::vector<int32_t>& ids) {
        for (int32_t id : ids) CMsgPARParameterChangedReceiver::subscribe(id);
    }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override {
        const auto parameter = message.getParameter();
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        parameters.add({parameter->getId(), value != nullptr && value->isNumeric() ? value->asFloat() : 0.0F});
    }
    void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& message) override {
        items.add({message.getConditionItem(), message.getFulFilled()});
    }
    msgitest::Log<std::pair<int32_t, float>> parameters;
    msgitest::Log<std::pair<int32_t, bool>> items;
};

class ParameterQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        ConditionSender::resetPublishedState();
        swc_ = threads_.thread("SWC", 13);
        user_ = threads_.thread("MGC", 25);
        threads_.runOn(user_, [&] { listener_ = std::make_unique<Listener>(std::vector<int32_t>{120, 575, 14}); });
        threads_.runOn(swc_, [&] { queue_ = std::make_unique<Queue>(100); });
    }
    void TearDown() override {
        threads_.runOn(swc_, [&] {
            queue_.reset();
            sender_.reset();
        });
        threads_.runOn(user_, [&] { listener_.reset(); });
        threads_.drain();
    }
    void onSwc(testsupport::FunctionRef fn) { threads_.runOn(swc_, fn); }
    // One period of the queue (ticks of 10 ms).
    void period() { threads_.advance(10); }

    msgitest::Threads threads_;
    OMThread* swc_ = nullptr;
    OMThread* user_ = nullptr;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Queue> queue_;
    std::unique_ptr<ConditionSender> sender_;
};

}  // namespace

TEST_F(ParameterQueueTest, BurstsLeaveOncePerPeriodWithTheLastValueInIdOrder) {
    onSwc([&] {
        queue_->add(floatParameter(575, 1.0F));
        queue_->add(floatParameter(14, 1.0F));
        queue_->add(floatParameter(14, 2.0F));
        queue_->add(floatParameter(120, 0.0F));
        queue_->add(floatParameter(14, 3.0F));
    });
    threads_.drain();
    EXPECT_TRUE(listener_->parameters.values().empty());  // nothing before the period ends

    period();
    using Seen = std::vector<std::pair<int32_t, float>>;
    EXPECT_EQ(listener_->parameters.values(), (Seen{{14, 3.0F}, {120, 0.0F}, {575, 1.0F}}));
    period();
    EXPECT_EQ(listener_->parameters.size(), 3U);  // the set was emptied
}

TEST_F(ParameterQueueTest, DisabledPublishingKeepsCollectingUntilEnabled) {
    onSwc([&] {
        queue_->disablePublishing();
        queue_->add(floatParameter(575, 1.0F));
    });
    period();
    onSwc([&] { queue_->add(floatParameter(120, 1.0F)); });
    period();
    EXPECT_EQ(listener_->parameters.size(), 0U);
    onSwc([&] {
        EXPECT_EQ(queue_->getCollectedCount(), 2);
        queue_->enablePublishing();
    });
    period();
    EXPECT_EQ(listener_->parameters.size(), 2U);
}

TEST_F(ParameterQueueTest, StoppedTimerPublishesNothingUntilRestarted) {
    onSwc([&] {
        queue_->stop();
        queue_->add(floatParameter(575, 1.0F));
    });
    period();
    EXPECT_EQ(listener_->parameters.size(), 0U);
    onSwc([&] { queue_->setPeriod(50); });
    threads_.advance(5);
    EXPECT_EQ(listener_->parameters.size(), 1U);
    onSwc([&] {
        queue_->add(floatParameter(575, 2.0F));
        queue_->restart();  // a running timer is stopped first
        queue_->restart();
    });
    threads_.advance(5);
    EXPECT_EQ(listener_->parameters.size(), 2U);
}

TEST_F(ParameterQueueTest, DestroyedQueueDropsWhatItCollected) {
    onSwc([&] {
        queue_->add(floatParameter(575, 1.0F));
        queue_.reset();
    });
    period();
    EXPECT_EQ(listener_->parameters.size(), 0U);
}

TEST_F(ParameterQueueTest, ConditionItemIsSentOnlyWhenItsPublishedStateChanges) {
    onSwc([&] {
        sender_ = std::make_unique<ConditionSender>(2);
        sender_->send(false);  // the first state is always sent
        sender_->send(false);
        sender_->send(true);
        sender_->send(true);
    });
    threads_.drain();
    onSwc([&] {
        // A second sender shares what was published last.
        ConditionSender other(2);
        other.send(true);
        other.send(false);
        EXPECT_FALSE(other.getLastStateSent());
    });
    threads_.drain();
    using Seen = std::vector<std::pair<int32_t, bool>>;
    EXPECT_EQ(listener_->items.values(), (Seen{{2, false}, {2, true}, {2, false}}));
}

namespace {

using Calls = std::vector<std::string>;

// Records the calls the processor's callback passes on.
class CallbackController : public NullSewingController {
public:
    bool applyTieUpStitchTarget() override { return note("applyTieUpStitchTarget"); }
    void disableStart() override { note("disableStart"); }
    void enableStart() override { note("enableStart"); }
    void forceNotification() override { note("forceNotification"); }
    void updateSnapShotRanges(bool flag) override { note("updateSnapShotRanges " + std::to_string(flag)); }
    bool getDragAndDropRegularSize(int32_t& size) override {
        size = 12;
        return note("getDragAndDropRegularSize");
    }
    bool getElongationProcessDelayTime(int32_t& time) override {
        time = 300;
        return note("getElongationProcessDelayTime");
    }
    SWC::CSwcConfiguration* getItsCSwcConfiguration() override { return configuration; }
    bool hasFabricFeedX() override { return note("hasFabricFeedX"); }
    bool initCombination(int32_t pattern) override { return note("initCombination " + std::to_string(pattern)); }
    void notifyTieUpStitchesChanged() override { note("notifyTieUpStitchesChanged"); }
    bool applyNeedleBarClutchForCommand() override { return note("applyNeedleBarClutchForCommand"); }
    bool applyNeedleBarClutch() override { return note("applyNeedleBarClutch"); }
    void prepareForNewCombination() override { note("prepareForNewCombination"); }
    void enterEditing() override { note("enterEditing"); }
    void quitEditing() override { note("quitEditing"); }
    void refreshSnapShot() override { note("refreshSnapShot"); }
    void refreshSnapShotPattern(int32_t p) override { note("refreshSnapShotPattern " + std::to_string(p)); }
    void refreshSnapShotSegment(int32_t a, int32_t b) override {
        note("refreshSnapShotSegment " + std::to_string(a) + " " + std::to_string(b));
    }
    void refreshSnapShotCombination() override { note("refreshSnapShotCombination"); }
    void rewindByLevel(int32_t level) override { note("rewindByLevel " + std::to_string(level)); }
    bool sendChangeParameterRequest(int32_t id, bool value) override {
        return note("sendChangeParameterRequest " + std::to_string(id) + " " + std::to_string(value));
    }
    void sendParameterChanged(PartsParameterPtr p) override {
        note("sendParameterChanged " + std::to_string(p->getId()));
    }
    bool modifySnapShot(int32_t p, double f) override {
        return note("modifySnapShot " + std::to_string(p) + " " + std::to_string(static_cast<int>(f)));
    }
    void analyseCombination() override { note("analyseCombination"); }
    void setRecalculateMaxDifferenceCoords(bool flag) override {
        note("setRecalculateMaxDifferenceCoords " + std::to_string(flag));
    }
    void disableMsgBusHandling() override { note("disableMsgBusHandling"); }
    void enableMsgBusHandling() override { note("enableMsgBusHandling"); }
    void setMyWaitForLMS(bool wait) override { note("setMyWaitForLMS " + std::to_string(wait)); }
    void valueFromLMSReceived() override { note("valueFromLMSReceived"); }

    bool note(const std::string& call) {
        calls.push_back(call);
        return answer;
    }
    Calls calls;
    bool answer = true;
    SWC::CSwcConfiguration* configuration = nullptr;
};

}  // namespace

TEST(SewingControllerCBTest, EachCallbackReachesItsControllerOperation) {
    CallbackController controller;
    SWC::CSewingControllerCB cb(&controller);
    struct Case {
        std::function<bool()> call;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[&] { return cb.applyTieUpStitchTarget(); }, "applyTieUpStitchTarget"},
        {[&] { return cb.hasFabricFeedX(); }, "hasFabricFeedX"},
        {[&] { return cb.initCombination(); }, "initCombination -1"},
        {[&] { return cb.applyNeedleBarClutchForCommand(); }, "applyNeedleBarClutchForCommand"},
        {[&] { return cb.applyNeedleBarClutch(); }, "applyNeedleBarClutch"},
        {[&] { return cb.rewindToCombinationStart(); }, "rewindByLevel 0"},
        {[&] { return cb.rewindToCurrentPattern(); }, "rewindByLevel 1"},
        {[&] { return cb.refreshSnapShotPattern(3); }, "refreshSnapShotPattern 3"},
        {[&] { return cb.refreshSnapShotSegment(7, true); }, "refreshSnapShotSegment 1 0"},
        {[&] { return cb.sendChangeParameterRequest(20, true); }, "sendChangeParameterRequest 20 1"},
        {[&] { return cb.modifySnapShot(2, 3.0); }, "modifySnapShot 2 3"},
        {[&] { return cb.setRecalculateMaxDifferenceCoords(true); }, "setRecalculateMaxDifferenceCoords 1"},
        {[&] {
             cb.sendParameterChanged(floatParameter(553, 5.0F));
             return true;
         },
         "sendParameterChanged 553"},
        {[&] {
             cb.disableStart();
             cb.enableStart();
             return true;
         },
         "disableStart"},
    };
    for (const Case& c : cases) {
        controller.calls.clear();
        EXPECT_TRUE(c.call()) << c.expected;
        ASSERT_FALSE(controller.calls.empty()) << c.expected;
        EXPECT_EQ(controller.calls.front(), c.expected);
    }
    // Answers come back unchanged.
    controller.answer = false;
    EXPECT_FALSE(cb.applyTieUpStitchTarget());
    EXPECT_FALSE(cb.sendChangeParameterRequest(20, false));
    int32_t value = 0;
    EXPECT_FALSE(cb.getDragAndDropRegularSize(&value));
    EXPECT_EQ(value, 0);
    controller.answer = true;
    EXPECT_TRUE(cb.getDragAndDropRegularSize(&value));
    EXPECT_EQ(value, 12);
    EXPECT_TRUE(cb.getElongationProcessDelayTime(&value));
    EXPECT_EQ(value, 300);

    controller.calls.clear();
    cb.onProcessorNotification(1, 2, 3, 4);
    EXPECT_TRUE(controller.calls.empty());
    cb.disableMsgBusHandling();
    cb.enableMsgBusHandling();
    EXPECT_EQ(controller.calls, (Calls{"disableMsgBusHandling", "enableMsgBusHandling"}));
}

TEST(SewingControllerCBTest, ElementTreeProcessorFollowsTheConfiguration) {
    CallbackController controller;
    SWC::CSewingControllerCB cb(&controller);
    EXPECT_FALSE(cb.isElementTreeProcessorEnabled());  // no configuration
    testsupport::FrameworkHarness harness;
    SWC::CSwcConfiguration configuration;
    controller.configuration = &configuration;
    EXPECT_EQ(cb.isElementTreeProcessorEnabled(), configuration.getEnableElementTreeProcessor());
}

namespace {

// Records the ranges and values set through the control links.
class LinkProcessor : public NullProcessor {
public:
    bool setControlInputValue(PartsParameterPtr parameter, const USPI::CUspElementPosition*, bool, bool,
                              bool) override {
        ranges.push_back(parameter);
        return accept;
    }
    bool setControlLinkValue(PartsParameterPtr parameter, const USPI::CUspElementPosition*, bool, bool, bool,
                             bool) override {
        values.push_back(parameter);
        return accept;
    }
    std::vector<PartsParameterPtr> ranges;
    std::vector<PartsParameterPtr> values;
    bool accept = true;
};

struct HelperProcessorScope {
    explicit HelperProcessorScope(USPI::IUniversalSewingProcessor* processor) { SWC::CSwcHelper::setUsp(processor); }
    ~HelperProcessorScope() { SWC::CSwcHelper::setUsp(nullptr); }
};

float limit(const PARI::CVariant* value) { return value != nullptr ? value->asFloat() : -999.0F; }

}  // namespace

TEST(SwcHelperTest, AxisRangesArePublishedWithTheirScales) {
    LinkProcessor processor;
    HelperProcessorScope scope(&processor);
    SWC::CSwcHelper::AxisRanges x;
    x.values[0] = -4.5;  // max negative
    x.values[1] = -0.1;  // min negative
    x.values[2] = 0.1;   // min positive
    x.values[3] = 4.5;   // max positive
    x.steps[0] = -45;
    x.steps[3] = 45;
    SWC::CSwcHelper::AxisRanges feedX;
    feedX.values[0] = -1.0;
    feedX.values[3] = 1.0;
    SWC::CSwcHelper::AxisRanges y;  // an axis the worker lacks: zeros
    SWC::CSwcHelper::publishAxisRanges(x, feedX, y);

    struct Expected {
        int32_t id;
        float lower, upper;
    };
    const std::vector<Expected> expected = {
        {196, -4.5F, 4.5F},  // machine range x
        {199, -0.2F, 0.2F},  // min step x, doubled
        {163, -9.0F, 9.0F},  // max step x, doubled
        {339, -1.0F, 1.0F},  // machine range feed x
        {294, 0.0F, 0.0F},  {200, 0.0F, 0.0F}, {164, 0.0F, 0.0F},
    };
    ASSERT_EQ(processor.ranges.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const PartsParameterPtr& p = processor.ranges[i];
        EXPECT_EQ(p->getId(), expected[i].id) << i;
        EXPECT_FLOAT_EQ(limit(p->getMinValue()), expected[i].lower) << i;
        EXPECT_FLOAT_EQ(limit(p->getMaxValue()), expected[i].upper) << i;
        EXPECT_FLOAT_EQ(limit(p->getValue(PARI::CParameter::TEMP, true)), 0.0F) << i;
    }
    ASSERT_EQ(processor.values.size(), 2U);
    EXPECT_EQ(processor.values[0]->getId(), 72);
    EXPECT_FLOAT_EQ(limit(processor.values[0]->getValue(PARI::CParameter::TEMP, true)), 0.1F);
    EXPECT_FLOAT_EQ(limit(processor.values[0]->getMinValue()), 0.1F);
    EXPECT_EQ(processor.values[1]->getId(), 73);  // forced to two steps: 0 over 2
    EXPECT_FLOAT_EQ(limit(processor.values[1]->getValue(PARI::CParameter::TEMP, true)), 0.0F);
}

TEST(SwcHelperTest, EqualStepCountsAreForcedAndRefusalsWarn) {
    LinkProcessor processor;
    HelperProcessorScope scope(&processor);
    testsupport::TraceCapture capture;
    SWC::CSwcHelper::publishAxisResolution(-2.0, 2.0, 5, 5, 72);
    ASSERT_EQ(processor.values.size(), 1U);
    EXPECT_FLOAT_EQ(limit(processor.values[0]->getValue(PARI::CParameter::TEMP, true)), 2.0F);
    EXPECT_TRUE(
        capture.contains(" invalid Ranges ParamId: SEW_X_AXIS_RESOLUTION MinSteps = 5 MaxSteps = 5  --> "
                         "forced to -1, 1"));
    processor.accept = false;
    SWC::CSwcHelper::publishMaxStepY(-1.0, 1.0);
    SWC::CSwcHelper::publishAxisResolution(-2.0, 2.0, -4, 4, 73);
    EXPECT_TRUE(capture.contains("setControlLinkRange( SEW_MAX_STEP_Y ) FAILED  ControlLink returns false"));
    EXPECT_TRUE(capture.contains("setControlLinkValue( SEW_Y_AXIS_RESOLUTION ) FAILED  ControlLink returns false"));
}

namespace {

class LmsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();  // the link announces its switching
        SWC::CSwcHelper::setUsp(nullptr);    // no processor: no foot can be checked
        swc_ = threads_.thread("SWC", 13);
    }
    msgitest::Threads threads_;
    OMThread* swc_ = nullptr;
    CallbackController controller_;
};

}  // namespace

TEST_F(LmsTest, SensorLinkTellsTheControllerAndConvertsLengthsToIncrements) {
    threads_.runOn(swc_, [&] {
        SWC::CSwcLMSUpdater::createInstance(swc_);
        {
            SWC::CSwcLMSSensorCB sensor(&controller_, swc_, true);
            EXPECT_TRUE(sensor.startBehavior());
            sensor.toSwcLmsSensorOn();
            sensor.receiveLmsDelta(12);
            sensor.toSwcLmsSensorOff();
            sensor.receiveLmsDelta(12);  // switched off: dropped
            EXPECT_EQ(controller_.calls, (Calls{"setMyWaitForLMS 1", "valueFromLMSReceived", "setMyWaitForLMS 0"}));
            // Nothing published: 333 thousandths of a millimetre per increment.
            EXPECT_EQ(sensor.mmToLmsIncrements(0.9f), 2);
            EXPECT_EQ(sensor.mmToLmsIncrements(1.0f), 3);
            EXPECT_FLOAT_EQ(sensor.lmsIncrementsToMm(3), 0.999f);
            // Without a processor the foot cannot measure: the link waits, once.
            sensor.receiveEvSwcActivateLmsSensor();
            sensor.receiveEvSwcActivateLmsSensor();
            EXPECT_EQ(SWC::nrOfInstances<SWC::evSwcWaitForLmsPresserFootIsPossible>(), 1U);
        }
        SWC::CSwcLMSUpdater::destroyInstance();
    });
    threads_.drain();
    EXPECT_EQ(SWC::nrOfInstances<SWC::evSwcWaitForLmsPresserFootIsPossible>(), 0U);
}

TEST_F(LmsTest, UpdaterFollowsRecordableSegments) {
    SWC::CSwcLMSUpdater* updater = nullptr;
    threads_.runOn(swc_, [&] {
        SWC::CSwcLMSUpdater::createInstance(swc_);
        updater = SWC::CSwcLMSUpdater::getInstance();
    });
    threads_.drain();
    std::string state;
    auto stateNow = [&] {
        threads_.runOn(swc_, [&] { state = updater->getStateName(); });
        return state;
    };
    EXPECT_EQ(stateNow(), "inactiveLMS");
    threads_.runOn(swc_, [&] { updater->enterRecordableSegment(); });  // inactive: not taken
    threads_.drain();
    threads_.runOn(swc_, [&] { updater->toSwcActivateLms(); });
    EXPECT_EQ(stateNow(), "idle");
    threads_.runOn(swc_, [&] {
        updater->enterRecordableSegment();
        updater->enterRecordableSegment();
    });
    threads_.drain();
    EXPECT_EQ(stateNow(), "waitingOnFirstLMSValue");
    threads_.runOn(swc_, [&] { updater->exitRecordableSegment(); });  // before the first value: nothing
    threads_.drain();
    EXPECT_EQ(stateNow(), "waitingOnFirstLMSValue");
    threads_.runOn(swc_, [&] { updater->toSwcDeactivateLms(); });
    EXPECT_EQ(stateNow(), "inactiveLMS");
    threads_.runOn(swc_, [&] { SWC::CSwcLMSUpdater::destroyInstance(); });
}

}  // namespace swc_tests
