// Length control: the length-measurement link and updater, the switches that
// choose the length-control mode and the out-operations that follow it, all
// driven through the operation registry on a sewing-controller thread with a
// processor that keeps what is written.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lmsi/cmsglmsactivate.h"
#include "lmsi/cmsglmsvaluechanged.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "swc/cswccombinationstarter.h"
#include "swc/cswclmssensorcb.h"
#include "swc/cswclmsupdater.h"
#include "swc/cswcoperations.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"
#include "uspi/cuspelementposition.h"
#include "operationstestsupport.h"

namespace swc_tests {

namespace {

// The ids are unscoped so that they convert implicitly, to int32_t in LcProcessor and to the
// uint16_t id of a Case row. One of them also appears as text: "activateVirtualFunction(118,1)" in
// the last test spells out kLcCurrentLength, so changing that number means changing the string
// too.
enum : uint16_t {
    kLcRecordingFinished = 21,
    kLcManual = 61,
    kLcMode = 82,
    kLcCurrentLength = 118,
    kLcLms = 122,
    kLcStitchCounter = 123,
    kLcCorrection = 137,
    kLcToolResolution = 209,
    kLcFootRecommendation = 217,
    kLcMmCounter = 314,
};

// Keeps every accepted write as the control input of its position, the
// measured length per segment, so written modes and lengths can be read back.
// The current position is pattern position[0], segment position[1].
class LcProcessor : public OpsProcessor {
public:
    // In call order. A segment of -1 is kept as given: {0, -1} means pattern 0 was left before a
    // segment had been recorded.
    std::vector<std::pair<int32_t, int32_t>> leftSegments;  // setPatternValue

    // Seeds an input directly, without passing through setControlLinkValue, so it works whatever
    // acceptWrites says and does not reach the base class as a write.
    void setControlInput(const OpsParameterPtr& p, int32_t pattern = -1, int32_t segment = -1) {
        store(p, pattern, segment);
    }
    // Returns a null pointer for a key that was not stored. That differs from a stored opsEmpty
    // parameter, which is found but carries no value; the tests use both cases.
    OpsParameterPtr at(int32_t id, int32_t pattern = -1, int32_t segment = -1) const {
        const auto found = inputs_.find(key(id, pattern, segment));
        return found == inputs_.end() ? OpsParameterPtr() : found->second;
    }
    // Reads the pattern that position[0] names at the time of the call, so a test that moves the
    // position reads another pattern's length. -1.0 stands for "nothing stored" and lies below the
    // lower limit of 0 that the tests set.
    double lengthAt(int32_t segment) const {
        const OpsParameterPtr p = at(kLcCurrentLength, -1, segment);
        return p.isNull() ? -1.0 : opsValue(p);
    }

    ParameterPtr getControlInputParameter(int32_t id, int32_t pattern, int32_t segment, int32_t) override {
        return at(id, pattern, segment);
    }
    bool setControlLinkValue(ParameterPtr parameter, const USPI::CUspElementPosition* where, bool a, bool b, bool c,
                             bool d) override {
        // The base class is handed the write even when it is going to be refused, and its result
        // is ignored: acceptWrites alone decides the answer. A refused write leaves inputs_ as it
        // was, so the next read still returns the old value.
        OpsProcessor::setControlLinkValue(parameter, where, a, b, c, d);
        if (acceptWrites) {
            store(parameter, where == nullptr ? -1 : where->pattern, where == nullptr ? -1 : where->segment);
        }
        return acceptWrites;
    }
    void setPatternValue(int32_t pattern, int32_t segment) override { leftSegments.emplace_back(pattern, segment); }

private:
    // Only the measured length is kept per segment.
    std::tuple<int32_t, int32_t, int32_t> key(int32_t id, int32_t pattern, int32_t segment) const {
        // A negative index means the current position, resolved when the entry is stored or looked
        // up, so moving position later does not move entries already kept. At position {0, 1},
        // key(118, -1, -1) gives {118, 0, 1}, while key(82, -1, 1) gives {82, 0, -1}, because ids
        // other than the length share one entry per pattern.
        if (pattern < 0) pattern = position[0];
        if (id != kLcCurrentLength) return {id, pattern, -1};
        return {id, pattern, segment < 0 ? position[1] : segment};
    }
    void store(const OpsParameterPtr& p, int32_t pattern, int32_t segment) {
        // A later store under the same key replaces the earlier one. p must not be null, since its
        // id is part of the key.
        inputs_[key(p->getId(), pattern, segment)] = p;
    }

    std::map<std::tuple<int32_t, int32_t, int32_t>, OpsParameterPtr> inputs_;
};

// Hands the code under test its collaborators and logs the calls it makes back. The three pointers
// are not owned: the fixture holds the objects and fills the pointers in SetUp.
class LcController : public OpsController {
public:
    SWC::CSwcCombinationStarter* starter = nullptr;
    SWC::CSwcLMSSensorCB* link = nullptr;
    USPI::IUniversalSewingProcessor* processor = nullptr;

    SWC::CSwcCombinationStarter* getItsCSwcCombinationStarter() override { return starter; }
    USPI::IUniversalSewingProcessor* getItsIUniversalSewingProcessor() override { return processor; }
    SWC::CSwcLMSSensorCB* getItsCSwcLMSSensorCB() override { return link; }
    void setMyWaitForLMS(bool wait) override { calls.push_back("setMyWaitForLMS(" + std::to_string(wait) + ")"); }
    void valueFromLMSReceived() override { calls.push_back("valueFromLMSReceived"); }
    bool initCombination(int32_t pattern) override {
        calls.push_back("initCombination(" + std::to_string(pattern) + ")");
        // Reports success, so a rewind that falls back to the first pattern completes and can be
        // counted as "initCombination(0)".
        return true;
    }
    // Compares the whole text, arguments included, so "initCombination(0)" does not count a call
    // for another pattern.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

// What the length measurement is told: each CMsgLMSActivate's value.
class LcActivations : public LMSI::CMsgLMSActivate::CMsgLMSActivateReceiver {
public:
    void onMsgLMSActivate(const LMSI::CMsgLMSActivate& message) override {
        seen.add(message.getLenghtMeasurementSystemIsActive());
    }
    msgitest::Log<bool> seen;
};

// Runs the objects under test on one thread and the measurement's sender and receiver on another,
// so values and activations cross threads as messages. Tests act through onSwc, measure and
// publish, which drain the threads before returning; expectations placed after them see the
// finished result.
class LengthControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        swc_ = threads_.thread("SWC", 13);
        lms_ = threads_.thread("LMS", 14);
        // The processor logs into the controller's list, so count() and comparisons of calls cover
        // both doubles in one common order.
        processor_.log = &controller_.calls;
        controller_.processor = &processor_;
        threads_.runOn(lms_, [&] {
            activations_ = std::make_unique<LcActivations>();
            values_ = std::make_unique<LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedSender>();
        });
        onSwc([&] {
            // The updater comes first and the operations last, because the link is given the
            // operations once both exist. The controller's pointers are set before the operations
            // are built on it.
            SWC::CSwcLMSUpdater::createInstance(swc_);
            updater_ = SWC::CSwcLMSUpdater::getInstance();
            starter_ = std::make_unique<SWC::CSwcCombinationStarter>(&controller_, swc_);
            ASSERT_TRUE(starter_->startBehavior());
            link_ = std::make_unique<SWC::CSwcLMSSensorCB>(&controller_, swc_);
            ASSERT_TRUE(link_->startBehavior());
            controller_.starter = starter_.get();
            controller_.link = link_.get();
            operations_ = std::make_unique<SWC::CSwcOperations>(&controller_);
            link_->setItsSwcOperations(operations_.get());
        });
        // Drops whatever starting up logged, so that tests can compare the complete list of calls.
        controller_.calls.clear();
    }
    void TearDown() override {
        // Takes the objects down in the reverse order of SetUp, on the thread that created them,
        // and the message endpoints afterwards on theirs.
        onSwc([&] {
            operations_.reset();
            link_.reset();
            starter_.reset();
            SWC::CSwcLMSUpdater::destroyInstance();
        });
        threads_.runOn(lms_, [&] {
            activations_.reset();
            values_.reset();
        });
        threads_.drain();
        // Several tests lower the trace threshold; without this reset the setting would carry over
        // into the tests that follow.
        SWC::trace.source().resetThreshold();
    }

    // Runs on the sewing controller's thread, then lets queued events run.
    void onSwc(testsupport::FunctionRef fn) {
        // Events generated inside fn are still queued while fn runs and are handled by the drain.
        // Two calls within one fn therefore meet a pending event, while two separate onSwc calls
        // do not.
        threads_.runOn(swc_, fn);
        threads_.drain();
    }
    // A delta as the length measurement reports it.
    void measure(int32_t delta) {
        // Delta is a count of increments, not millimetres. The drain lets the link and the updater
        // finish with the value before the caller looks at the length.
        threads_.runOn(lms_, [&] { values_->send(delta); });
        threads_.drain();
    }
    void publish(const OpsParameterPtr& parameter) {
        threads_.runOn(lms_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(opsConst(parameter));
        });
        threads_.drain();
    }
    std::string updaterState() {
        std::string state;
        // Reads the state on the thread that owns the state machine and does not drain, so asking
        // for the state does not itself wait for queued events.
        threads_.runOn(swc_, [&] { state = updater_->getStateName(); });
        return state;
    }
    std::string linkState() {
        std::string state;
        threads_.runOn(swc_, [&] { state = link_->getStateName(); });
        return state;
    }
    void footFitted() { processor_.setControlInput(opsText(kLcFootRecommendation, "1A 3A")); }
    // The updater's hold-off of segment changes is process-wide; a taken-over
    // change sets it to 1, which the tests start from.
    void settleSegmentChangeHoldOff() {
        // Provokes one segment change and lets it be taken over. How many values that needs
        // depends on the hold-off left by earlier tests, hence up to three tries, ending once a
        // segment index is recorded. The values are 0 so that they add no length.
        onSwc([&] {
            updater_->toSwcActivateLms();
            updater_->enterRecordableSegment();
        });
        for (int i = 0; i < 3 && updater_->getRecordedSegmentIndex() < 0; ++i) {
            onSwc([&] { updater_->toSwcUpdateLMSValue(opsConst(opsFloat(kLcCurrentLength, 0.0f))); });
        }
        onSwc([&] { updater_->toSwcDeactivateLms(); });
        ASSERT_EQ(SWC::CSwcLMSUpdater::getSegmentChangeHoldOff(), 1);
        // The change taken over here has itself logged a left segment and perhaps other calls,
        // which would spoil the counts of the test proper.
        processor_.leftSegments.clear();
        processor_.writes.clear();
        controller_.calls.clear();
    }
    // -1 means the parameter was not written; the Case tables use the same -1 for "none", so one
    // comparison covers both outcomes. A fraction would be cut off.
    int32_t writtenLong(int32_t id) {
        const OpsParameterPtr p = processor_.lastWrite(id);
        return p.isNull() ? -1 : static_cast<int32_t>(opsValue(p));
    }

    msgitest::Threads threads_;
    OMThread* swc_ = nullptr;
    OMThread* lms_ = nullptr;
    LcProcessor processor_;
    LcController controller_;
    // Declared after processor_, so it is built once the processor exists and gone before the
    // processor is destroyed. threads_ comes first for the same reason: it outlives the other
    // members.
    OpsProcessorScope scope_{&processor_};
    std::unique_ptr<LcActivations> activations_;
    std::unique_ptr<LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedSender> values_;
    SWC::CSwcLMSUpdater* updater_ = nullptr;
    std::unique_ptr<SWC::CSwcCombinationStarter> starter_;
    std::unique_ptr<SWC::CSwcLMSSensorCB> link_;
    std::unique_ptr<SWC::CSwcOperations> operations_;
};

}  // namespace

TEST_F(LengthControlTest, ConversionsFollowThePublishedToolResolution) {
    // Each row checks both directions at one resolution: increments should give mm, and lengthMm
    // should give lengthIncrements.
    struct Case {
        const char* published;
        int32_t increments;
        float mm;
        float lengthMm;
        int32_t lengthIncrements;
    };
    // Truncation toward zero on both sides of the division; a resolution
    // published without value, or of 0 or less, keeps the last one.
    const Case cases[] = {
        {"none: 333", 3, 0.999f, 1.0f, 3},   {"none: 333", -7, -2.331f, 2.5f, 7},
        {"none: 333", 1, 0.333f, -1.0f, -3}, {"250", 4, 1.0f, 2.5f, 10},
        {"250", -2, -0.5f, 0.0019f, 0},      {"empty, 250 stays", 4, 1.0f, 1.0f, 4},
        {"0, 250 stays", 4, 1.0f, 1.0f, 4},  {"-5, 250 stays", -2, -0.5f, 2.5f, 10},
    };
    // The rows build on each other: the "250 stays" rows mean something only after 250 was
    // published. The resolution counts thousandths of a millimetre per increment: 3 * 333 / 1000 =
    // 0.999 mm. Back again, 2.5 mm is 2500 / 333 = 7.5, cut to 7, and -1 mm gives -3. At 250,
    // 0.0019 mm is cut to 1 thousandth and then to 0 increments.
    for (const Case& c : cases) {
        // The text serves both as selector and as failure message. "none: 333" matches none of the
        // four, so those rows run on the resolution in force before anything is published.
        const std::string published = c.published;
        if (published == "250") publish(opsLong(kLcToolResolution, 250));
        if (published == "empty, 250 stays") publish(opsEmpty(kLcToolResolution));
        if (published == "0, 250 stays") publish(opsLong(kLcToolResolution, 0));
        if (published == "-5, 250 stays") publish(opsLong(kLcToolResolution, -5));
        onSwc([&] {
            EXPECT_FLOAT_EQ(link_->lmsIncrementsToMm(c.increments), c.mm) << c.published;
            EXPECT_EQ(link_->mmToLmsIncrements(c.lengthMm), c.lengthIncrements) << c.published;
        });
    }
}

TEST_F(LengthControlTest, TheSensorIsSwitchedOnOnceAndWaitsWhileTheFootCannotMeasure) {
    testsupport::TraceCapture capture;
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    // No length-measuring foot recommended: the link waits, and a second
    // request while the wait is pending only traces.
    onSwc([&] {
        // Both requests must sit in one onSwc call. With a drain between them the first event
        // would already be consumed and the second request would not find it pending.
        link_->receiveEvSwcActivateLmsSensor();
        link_->receiveEvSwcActivateLmsSensor();
    });
    EXPECT_TRUE(
        capture.contains("---> failed GEN(evSwcWaitForLmsPresserFootIsPossible()) because "
                         "evSwcWaitForLmsPresserFootIsPossible::getNrOfInstances() = 1"));
    EXPECT_EQ(linkState(), "waitForLmsPresserFootNotification");
    // The foot signal is queued and taken by no state.
    onSwc([&] { link_->receiveEvSwcLmsPresserFootIsPossibleSignaled(); });
    EXPECT_EQ(linkState(), "waitForLmsPresserFootNotification");
    // A count of 0 shows that the event was taken from the queue and discarded, not left there to
    // fire in a later state.
    EXPECT_EQ(SWC::nrOfInstances<SWC::evSwcLmsPresserFootIsPossibleSignaled>(), 0U);
    EXPECT_EQ(activations_->seen.size(), 0U);

    // The recommendation is looked at again on the next request: the link goes from waiting to
    // active without being switched off first.
    footFitted();
    onSwc([&] {
        link_->receiveEvSwcActivateLmsSensor();
        link_->receiveEvSwcActivateLmsSensor();  // already on: nothing
    });
    EXPECT_EQ(linkState(), "active");
    EXPECT_EQ(updaterState(), "idle");
    onSwc([&] {
        link_->receiveEvSwcDeActivateLmsSensor();
        link_->receiveEvSwcDeActivateLmsSensor();  // already off: nothing
    });
    EXPECT_EQ(linkState(), "inactive");
    EXPECT_EQ(updaterState(), "inactiveLMS");
    // Six requests in all, two without the foot, two with it and two to switch off, lead to one
    // message on and one off. Sending on each request would show up here as repeated values.
    EXPECT_EQ(activations_->seen.values(), (std::vector<bool>{true, false}));
    EXPECT_EQ(controller_.calls, (std::vector<std::string>{"setMyWaitForLMS(1)", "setMyWaitForLMS(0)"}));
}

TEST_F(LengthControlTest, AMeasuredValueFramesItsTraceWithLeavingAndEnteringActive) {
    footFitted();
    onSwc([&] { link_->receiveEvSwcActivateLmsSensor(); });
    // Capturing starts after the activation, so the trace of first entering active is not in the
    // text and cannot be mistaken for the re-entry expected last.
    testsupport::TraceCapture capture;
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    measure(3);
    const std::vector<std::string> order = {"<<< on exit <<<  CSwcLMSSensorCB_active",
                                            "EnterExitScope  toLMSSensorValueChanged", "calcLMSValue( aValue = 3",
                                            ">>> on enter >>>  CSwcLMSSensorCB_active"};
    size_t from = 0;
    const std::string text = capture.text();
    for (const std::string& part : order) {
        // Each search starts where the previous part was found, which checks the order as well as
        // the presence of the parts.
        const size_t at = text.find(part, from);
        ASSERT_NE(at, std::string::npos) << part;
        from = at;
    }
    EXPECT_EQ(controller_.count("valueFromLMSReceived"), 1);
}

TEST_F(LengthControlTest, RecordingAButtonholeBeadThenReplayingIt) {
    // Fixes how many values the segment change takes. Without it the sum below would depend on
    // which tests ran earlier in the same process.
    settleSegmentChangeHoldOff();
    // The left bead: LMS recording with the length-measuring foot.
    footFitted();
    processor_.setControlInput(opsLong(kLcMode, 5));
    processor_.setControlInput(opsBool(kLcLms, true));
    // Value, then lower and upper limit. The limit of 500 is far above the sum measured here, so
    // clamping plays no part.
    processor_.setControlInput(opsFloat(kLcCurrentLength, 0.0f, 0.0f, 500.0f));
    processor_.setStateOutput(opsBool(kLcRecordingFinished, false));
    onSwc([&] { operations_->notifyCLEnterScope(kLcMode); });
    EXPECT_EQ(activations_->seen.values(), (std::vector<bool>{true}));  // asked to switch on three times
    EXPECT_EQ(writtenLong(kLcMode), 5);
    onSwc([&] { operations_->notifyCLEnterScope(kLcCurrentLength); });
    EXPECT_EQ(updaterState(), "waitingOnFirstLMSValue");
    EXPECT_EQ(processor_.lengthAt(0), 0.0);
    EXPECT_EQ(opsValue(processor_.lastWrite(kLcCorrection)), 0.0);

    // Bead stitches of about a third of a millimetre: one count each. The
    // first two only find the segment; from then on each is added.
    for (int stitch = 0; stitch < 10; ++stitch) measure(1);
    EXPECT_EQ(updaterState(), "additionalLMSValue");
    // Ten values less the two used to find the segment leave 8 * 0.333 = 2.664 mm. The pair below
    // is {0, -1} because no segment was recorded before this one.
    EXPECT_NEAR(processor_.lengthAt(0), 8 * 0.333, 1e-4);
    EXPECT_EQ(processor_.leftSegments, (std::vector<std::pair<int32_t, int32_t>>{{0, -1}}));
    // Leaving the segment: the value measured up to its end still counts, the
    // next one no longer.
    onSwc([&] { operations_->notifyCLExitScope(kLcCurrentLength); });
    // This value still arrives in time: the sum goes from 8 to 9 counts, 2.997 mm, and the updater
    // then falls back to idle. The measure(1) after it leaves the length alone.
    measure(1);
    EXPECT_EQ(updaterState(), "idle");
    measure(1);
    EXPECT_NEAR(processor_.lengthAt(0), 9 * 0.333, 1e-4);
    // 10 + 1 + 1: the controller hears of each measured value, including the last one, which the
    // updater no longer adds.
    EXPECT_EQ(controller_.count("valueFromLMSReceived"), 12);

    // Recording finished: the right bead replays the length.
    processor_.setStateOutput(opsBool(kLcRecordingFinished, true));
    // The finished recording turns mode 5 into 1. That write only changes the stored input; the
    // change notification below makes the out-operation act on it.
    onSwc([&] { operations_->notifySOChangeValue(kLcRecordingFinished); });
    EXPECT_EQ(writtenLong(kLcMode), 1);
    onSwc([&] { operations_->notifyCLChangeValue(kLcMode); });
    EXPECT_EQ(activations_->seen.values(), (std::vector<bool>{true}));  // replay measures too
    EXPECT_EQ(controller_.sentFor(kLcMode).size(), 2U);                 // entered, then changed
}

TEST_F(LengthControlTest, UpdaterTakesASegmentChangeOverOnTheSecondValueAndKeepsTheLimits) {
    settleSegmentChangeHoldOff();
    testsupport::TraceCapture capture;
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    // Both lengths belong to pattern 0 and have limits 0 to 10. Different start values, 9.5 and
    // 0.5, show which segment an update went to.
    processor_.setControlInput(opsFloat(kLcCurrentLength, 9.5f, 0.0f, 10.0f), 0, 0);
    processor_.setControlInput(opsFloat(kLcCurrentLength, 0.5f, 0.0f, 10.0f), 0, 1);
    // Feeds the updater directly, bypassing the link, so the deltas are already millimetres and no
    // resolution enters the sums.
    auto update = [&](float delta) {
        onSwc([&] { updater_->toSwcUpdateLMSValue(opsConst(opsFloat(kLcCurrentLength, delta))); });
    };
    onSwc([&] {
        updater_->toSwcActivateLms();
        updater_->enterRecordableSegment();
    });
    // After activation no segment is recorded yet, so the first value has nowhere to go. It notes
    // pattern 0 but leaves the segment at -1.
    update(1.0f);
    EXPECT_TRUE(capture.contains("mm   NOT Updated   NOT Updated   NOT Updated  C0 / P-1 / S-1"));
    EXPECT_EQ(updater_->getRecordedPatternIndex(), 0);
    EXPECT_EQ(updater_->getRecordedSegmentIndex(), -1);
    // The second value completes the change and is not added either: the length stays 9.5. The
    // next one gives 9.5 + 1 = 10.5, held at 10, and then 10 - 20 = -10 is held at 0.
    update(1.0f);
    EXPECT_EQ(processor_.leftSegments, (std::vector<std::pair<int32_t, int32_t>>{{0, -1}}));
    EXPECT_EQ(updater_->getRecordedSegmentIndex(), 0);
    EXPECT_DOUBLE_EQ(processor_.lengthAt(0), 9.5);
    update(1.0f);  // at the upper limit it stays there
    EXPECT_DOUBLE_EQ(processor_.lengthAt(0), 10.0);
    update(-20.0f);  // and never below the lower one
    EXPECT_DOUBLE_EQ(processor_.lengthAt(0), 0.0);

    // The next segment is entered from lastLMSValueConsumed: the indexes stay,
    // so its first values still go to the previous segment until the change
    // is taken over.
    onSwc([&] { updater_->exitRecordableSegment(); });
    // The position moves between leaving and entering, so the updater finds segment 1 on entry
    // while its recorded index is still 0.
    processor_.position[1] = 1;
    onSwc([&] { updater_->enterRecordableSegment(); });
    EXPECT_EQ(updaterState(), "waitingOnFirstLMSValue");
    // Segment 0 goes from 0 to 2 and then to 3; with the second value it is reported as left and
    // index 1 is recorded. Unlike the first change, no value is lost, because a segment was
    // already recorded. The third value reaches segment 1: 0.5 + 1 = 1.5.
    update(2.0f);
    EXPECT_DOUBLE_EQ(processor_.lengthAt(0), 2.0);
    update(1.0f);
    EXPECT_DOUBLE_EQ(processor_.lengthAt(0), 3.0);
    EXPECT_EQ(processor_.leftSegments.back(), (std::pair<int32_t, int32_t>{0, 0}));
    EXPECT_EQ(updater_->getRecordedSegmentIndex(), 1);
    update(1.0f);
    EXPECT_DOUBLE_EQ(processor_.lengthAt(1), 1.5);

    // A refused write and a segment without the length are traced only.
    processor_.acceptWrites = false;
    update(1.0f);
    EXPECT_TRUE(
        capture.contains("setControlLinkValueAt( SEW_LMS_CURRENT_LENGTH )  failed  ControlLink returned false"));
    processor_.acceptWrites = true;
    // Nothing was stored for pattern 3, so the lookup returns a null pointer there, which the
    // updater has to survive.
    processor_.position[0] = 3;  // a pattern without the length
    update(1.0f);
    update(1.0f);
    EXPECT_TRUE(capture.contains("Parameter SEW_LMS_CURRENT_LENGTH not supported by ControlLink"));
    onSwc([&] { updater_->toSwcDeactivateLms(); });
    EXPECT_EQ(updaterState(), "inactiveLMS");
}

TEST_F(LengthControlTest, SwitchesWriteTheirModeAndRewindToTheFittingPattern) {
    struct Case {
        const char* name;
        // Seeded as the mode input before the switch is dispatched. The mode to be written depends
        // on it as well as on the switch: a stitch counter request of false gives 2 from mode 0
        // but 3 from mode 2.
        int32_t mode;  // the mode in force; -1: no value
        bool firstPatternHasSwitch;
        uint16_t id;
        bool value;
        int32_t writtenMode;  // -1: none
        // A name listed twice means two rewinds are expected. The trace check cannot tell one from
        // two; the initCombination count at the end of the loop does.
        std::vector<const char*> rewinds;
    };
    const Case cases[] = {
        {"LMS on", 1, false, kLcLms, true, 5, {"rewindToLMSPattern"}},
        {"LMS off", 5, false, kLcLms, false, 1, {"rewindToLMSPattern"}},
        {"LMS without mode", -1, false, kLcLms, true, -1, {}},
        {"mm on", 7, false, kLcMmCounter, true, 6, {"rewindToMmCounterPattern"}},
        {"mm off", 6, false, kLcMmCounter, false, 7, {"rewindToMmCounterPattern"}},
        {"stitches recording, mode kept", 3, true, kLcStitchCounter, true, 2, {"rewindToStitchCounterPattern"}},
        {"stitches replay from LMS",
         5,
         true,
         kLcStitchCounter,
         false,
         3,
         {"rewindToStitchCounterPattern", "rewindToStitchCounterPattern"}},
        {"stitches switched on", 0, false, kLcStitchCounter, false, 2, {"rewindToStitchCounterPattern"}},
        {"stitches replay", 2, false, kLcStitchCounter, false, 3, {"rewindToStitchCounterPattern"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Accepted writes become inputs in LcProcessor, so the previous row has changed the mode
        // and perhaps a switch. All four inputs are set anew, or a row would start from its
        // predecessor's result.
        processor_.setControlInput(c.mode < 0 ? opsEmpty(kLcMode) : opsLong(kLcMode, c.mode));
        processor_.setControlInput(c.firstPatternHasSwitch ? opsBool(kLcLms, true) : opsEmpty(kLcLms), 0);
        processor_.setControlInput(opsEmpty(kLcStitchCounter), 0);
        processor_.setControlInput(opsEmpty(kLcMmCounter), 0);
        processor_.writes.clear();
        controller_.calls.clear();
        testsupport::TraceCapture capture;
        onSwc([&] { operations_->dispatchChangeRequest(opsConst(opsBool(c.id, c.value))); });
        EXPECT_EQ(writtenLong(kLcMode), c.writtenMode);
        if (c.writtenMode >= 0) {
            const OpsParameterPtr written = processor_.lastWrite(c.id);
            ASSERT_FALSE(written.isNull());
            // The mode and the switch itself, and nothing more.
            EXPECT_EQ(processor_.writes.size(), 2U);
        }
        int rewinds = 0;
        for (const char* rewind : c.rewinds) {
            EXPECT_TRUE(capture.contains(std::string(rewind) + "() failed --> first pattern selected instead"));
            ++rewinds;
        }
        // A rewind that fails selects pattern 0 once, so the calls must equal the length of the
        // list. For the row without a mode both are 0.
        EXPECT_EQ(controller_.count("initCombination(0)"), rewinds);
    }
}

TEST_F(LengthControlTest, TheStitchCounterTogglesOffWithoutSwitchesInTheFirstPattern) {
    // The same request as the "mode kept" row above, but with no switch stored for the first
    // pattern. There the counter goes on recording with mode 2; here the request for true ends in
    // mode 0 and a counter of 0.
    processor_.setControlInput(opsLong(kLcMode, 2));
    onSwc([&] { operations_->dispatchChangeRequest(opsConst(opsBool(kLcStitchCounter, true))); });
    ASSERT_EQ(processor_.writes.size(), 2U);
    EXPECT_EQ(processor_.writes[0].parameter->getId(), kLcMode);
    EXPECT_EQ(opsValue(processor_.writes[0].parameter), 0.0);
    EXPECT_TRUE(processor_.writes[0].flags[2]);  // forced, written directly
    EXPECT_EQ(processor_.writes[1].parameter->getId(), kLcStitchCounter);
    ASSERT_EQ(controller_.published.size(), 2U);
    EXPECT_EQ(controller_.published[0]->getId(), kLcMode);
    // The mode is written as 0 but announced without a value, whereas the counter is announced
    // with the value 0.
    EXPECT_FALSE(opsHasValue(controller_.published[0]));
    EXPECT_EQ(controller_.published[1]->getId(), kLcStitchCounter);
    EXPECT_EQ(opsValue(controller_.published[1]), 0.0);
    EXPECT_EQ(controller_.count("initCombination(0)"), 1);  // the first pattern
}

TEST_F(LengthControlTest, ManualOnThenOffRestoresTheModeInForceBefore) {
    processor_.setControlInput(opsLong(kLcMode, 6));
    onSwc([&] { operations_->dispatchChangeRequest(opsConst(opsBool(kLcManual, true))); });
    EXPECT_EQ(writtenLong(kLcMode), 4);
    EXPECT_TRUE(processor_.lastWrite(kLcManual).isNull());  // the switch itself is not written
    EXPECT_EQ(controller_.count("updateStitchSnapShot(0,-1)"), 1);
    // The write of 4 has replaced the 6 in the stored inputs, so the mode restored here cannot
    // come from reading the input again; it has to have been remembered when manual was switched
    // on.
    onSwc([&] { operations_->dispatchChangeRequest(opsConst(opsBool(kLcManual, false))); });
    EXPECT_EQ(writtenLong(kLcMode), 6);
    EXPECT_FALSE(processor_.lastWrite(kLcManual).isNull());
    EXPECT_EQ(controller_.count("initCombination(0)"), 2);  // manual pattern, then the mm counter's
}

TEST_F(LengthControlTest, AnAbsoluteLengthIsNotHandled) {
    testsupport::TraceCapture capture;
    onSwc([&] { operations_->dispatchChangeRequest(opsConst(opsFloat(kLcCurrentLength, 12.0f))); });
    EXPECT_TRUE(capture.contains("LMS-Absolut Value NOT handled!!!"));
    EXPECT_TRUE(processor_.writes.empty());
}

TEST_F(LengthControlTest, TheModeOutOperationAnswersUnknownModesAndSwitchesTheSensor) {
    footFitted();
    // An unknown mode is announced without value instead of published.
    processor_.setControlInput(opsLong(kLcMode, 9));
    onSwc([&] { operations_->notifyCLChangeValue(kLcMode); });
    ASSERT_EQ(controller_.published.size(), 1U);
    EXPECT_FALSE(opsHasValue(controller_.published[0]));
    EXPECT_TRUE(controller_.sentFor(kLcMode).empty());
    // A switch's change only traces.
    onSwc([&] { operations_->notifyCLChangeValue(kLcLms); });
    EXPECT_EQ(controller_.published.size(), 1U);
    EXPECT_TRUE(processor_.writes.empty());

    processor_.setControlInput(opsLong(kLcMode, 1));
    onSwc([&] { operations_->notifyCLChangeValue(kLcMode); });
    EXPECT_EQ(controller_.sentFor(kLcMode).size(), 1U);
    processor_.setControlInput(opsLong(kLcMode, 3));
    onSwc([&] { operations_->notifyCLChangeValue(kLcMode); });
    // Mode 1 switches the sensor on. The change to mode 3 and leaving the scope together send one
    // switch-off, so the second of them finds it off already and stays silent.
    onSwc([&] { operations_->notifyCLExitScope(kLcMode); });
    EXPECT_EQ(activations_->seen.values(), (std::vector<bool>{true, false}));

    // Entering manual's scope with manual off while the mode is manual turns it on.
    processor_.setControlInput(opsLong(kLcMode, 4));
    processor_.setControlInput(opsBool(kLcManual, false));
    onSwc([&] { operations_->notifyCLEnterScope(kLcManual); });
    ASSERT_FALSE(processor_.lastWrite(kLcManual).isNull());
    EXPECT_EQ(opsValue(processor_.lastWrite(kLcManual)), 1.0);
}

TEST_F(LengthControlTest, AFinishedRecordingTurnsIntoItsReplay) {
    struct Case {
        int32_t mode;
        bool finished;
        int32_t written;  // -1: none
    };
    // The three recording modes move to their replays, 2 to 3, 5 to 1 and 6 to 7. Replay modes and
    // manual, 4, stay as they are, and so does a recording that is not finished, as the last row
    // shows.
    const Case cases[] = {{2, true, 3},  {5, true, 1},  {6, true, 7},  {1, true, -1},
                          {3, true, -1}, {4, true, -1}, {7, true, -1}, {5, false, -1}};
    for (const Case& c : cases) {
        // lastWrite would otherwise find the mode written by an earlier row, and a row expecting
        // none would fail.
        processor_.writes.clear();
        processor_.setControlInput(opsLong(kLcMode, c.mode));
        processor_.setStateOutput(opsBool(kLcRecordingFinished, c.finished));
        onSwc([&] { operations_->notifySOChangeValue(kLcRecordingFinished); });
        EXPECT_EQ(writtenLong(kLcMode), c.written) << c.mode << " " << c.finished;
    }
    // One send per row: the flag is passed on even where no mode is written.
    EXPECT_EQ(controller_.sentFor(kLcRecordingFinished).size(), 8U);
}

TEST_F(LengthControlTest, LeavingTheLengthScopeQueuesOneExitAndRunsTheEntryHandling) {
    processor_.setControlInput(opsFloat(kLcCurrentLength, 4.0f));
    onSwc([&] {
        operations_->notifyCLExitScope(kLcCurrentLength);
        operations_->notifyCLExitScope(kLcCurrentLength);
        // Checked inside the lambda, while the event is still queued; after the drain the count is
        // 0. The second exit adds no event because one is already pending.
        EXPECT_EQ(SWC::nrOfInstances<SWC::evSwcExitRecordableSegment>(), 1U);
    });
    EXPECT_EQ(SWC::nrOfInstances<SWC::evSwcExitRecordableSegment>(), 0U);
    // Only the event is limited to one: the entry handling runs for both exits, so the virtual
    // function is activated twice and the length of 4.0 is sent twice.
    EXPECT_EQ(controller_.count("activateVirtualFunction(118,1)"), 2);
    ASSERT_EQ(controller_.sentFor(kLcCurrentLength).size(), 2U);
    EXPECT_EQ(opsValue(controller_.sentFor(kLcCurrentLength)[0]), 4.0);
}

}  // namespace swc_tests
