// The operation registry and the operation bases: which operation a change
// request or a processor notification reaches, the defaults of the bases and
// the key adapters.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "msgi/imsgchannel.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "swc/cinoperation.h"
#include "swc/coperationadapter.h"
#include "swc/coutoperation.h"
#include "swc/cswcoperations.h"
#include "swc/swctrace.h"
#include "operationstestsupport.h"

namespace swc_tests {

namespace {

// Member order carries the lifetimes here: the registry is declared last, so it is built once the
// processor scope is in place and destroyed before the scope, the controller and the processor.
class OperationsRegistryTest : public ::testing::Test {
protected:
    // Pointing the processor's log at controller.calls merges writes and controller calls into one
    // list, which lets a test check their relative order.
    OperationsRegistryTest() : scope_(&processor) { processor.log = &controller.calls; }

    OpsProcessor processor;
    OpsController controller;
    OpsProcessorScope scope_;
    SWC::CSwcOperations operations{&controller};
};

// The registry on a sewing thread, reached by the messages of a client thread.
class OperationsObservationTest : public ::testing::Test {
private:
    // Ends last: its end checks that every pooled parameter went back.
    msgitest::Threads threads_;

protected:
    // Delivery starts before either thread exists, and the registry is constructed on the sewing
    // thread rather than on the test's own thread.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        sewing_ = threads_.thread("OPSSEWING");
        client_ = threads_.thread("OPSCLIENT");
        threads_.runOn(sewing_, [this] { operations_ = std::make_unique<SWC::CSwcOperations>(&controller); });
    }
    // The registry must end on the thread that built it. Left to the member destructors, it would
    // be destroyed on the test's thread instead. The drain afterwards lets messages still under
    // way finish.
    void TearDown() override {
        threads_.runOn(sewing_, [this] { operations_.reset(); });
        threads_.drain();
    }
    // Draining after the switch means that whatever it sets off has been handled before the caller
    // checks its expectations.
    void observe(bool on) {
        threads_.runOn(sewing_, [this, on] { operations_->enableParameterObservation(on); });
        threads_.drain();
    }
    // Sends the request as a message from the client thread instead of calling
    // dispatchChangeRequest, so it reaches the processor only if the registry is observing.
    void requestSkipCount(int32_t count) {
        threads_.runOn(client_, [count] {
            PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender sender;
            sender.sendLong(213, count);
        });
        threads_.drain();
    }
    void announceUpperFeedOffset(float offset) {
        threads_.runOn(client_, [offset] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(opsConst(opsFloat(406, offset)));
        });
        threads_.drain();
    }

    // The processor's log is not connected in this fixture, so controller.calls holds no
    // "write(...)" entries and writes are checked through processor.writes alone.
    OpsProcessor processor;
    OpsController controller;
    OpsProcessorScope scope_{&processor};

private:
    OMThread* sewing_ = nullptr;
    OMThread* client_ = nullptr;
    // Held by pointer so that construction and destruction can both happen inside lambdas run on
    // the sewing thread.
    std::unique_ptr<SWC::CSwcOperations> operations_;
};

}  // namespace

TEST_F(OperationsRegistryTest, TwoObserversOfOneIdAreCalledInRegistrationOrder) {
    // Thread tension: its own operation writes and hands the request on, then
    // the default operation writes it again.
    operations.dispatchChangeRequest(opsConst(opsFloat(14, 0.4f)));
    // The controller call standing between two equal writes is what proves the order; counting the
    // writes alone would not show which operation ran first.
    const std::vector<std::string> expected = {"write(14)", "updateThreadTensionStrategy(p)", "write(14)"};
    EXPECT_EQ(controller.calls, expected);
}

TEST_F(OperationsRegistryTest, UnboundIdsAndDefaultKeyedIdsPublishTheControlInput) {
    processor.setControlInput(opsText(111, "A"));
    processor.setControlInput(opsLong(9, 3));  // keyed nowhere
    operations.notifyCLChangeValue(111);
    operations.notifyCLChangeValue(9);
    ASSERT_EQ(controller.sent.size(), 2u);
    EXPECT_EQ(controller.sent[0]->getId(), 111);
    EXPECT_EQ(controller.sent[1]->getId(), 9);
    EXPECT_EQ(opsValue(controller.sent[1]), 3.0);
    // What is published is a copy: a later change of the processor's
    // parameter does not reach it.
    EXPECT_NE(controller.sent[1].get(), (processor.controlInputs[{9, -1}].get()));
}

TEST_F(OperationsRegistryTest, DefaultInOperationWritesTheRequestUnchangedOnTheTemporaryLayer) {
    operations.dispatchChangeRequest(opsConst(opsLong(213, 2)));
    // Asserted, not just expected, because the next line indexes the first entry.
    ASSERT_EQ(processor.writes.size(), 1u);
    const auto& write = processor.writes[0];
    EXPECT_EQ(write.parameter->getId(), 213);
    EXPECT_EQ(opsValue(write.parameter), 2.0);
    EXPECT_EQ(write.pattern, -1);
    EXPECT_TRUE(write.flags[0]);
    EXPECT_TRUE(write.flags[1]);
    EXPECT_FALSE(write.flags[2]);
    EXPECT_TRUE(write.flags[3]);  // TEMP
}

TEST_F(OperationsRegistryTest, RefusedWriteIsTracedAtInfo) {
    processor.acceptWrites = false;
    // The threshold has to be lowered before the dispatch or the info line would not be captured.
    // It belongs to a trace source shared beyond this test, so it is reset before the check.
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    operations.dispatchChangeRequest(opsConst(opsLong(213, 2)));
    SWC::trace.source().resetThreshold();
    EXPECT_TRUE(capture.contains("setControlLinkValue( SEW_SKIP_STITCHES_COUNT ) failed  ControlLink returns false"));
}

TEST_F(OperationsRegistryTest, WithoutProcessorNothingIsWrittenOrPublished) {
    // Replaces the fixture's scope until the end of this test. The processor object itself still
    // exists, so its empty write list shows that nothing reached it.
    OpsProcessorScope none(nullptr);
    operations.dispatchChangeRequest(opsConst(opsLong(213, 2)));
    operations.notifyCLChangeValue(111);
    EXPECT_TRUE(processor.writes.empty());
    EXPECT_TRUE(controller.sent.empty());
}

TEST_F(OperationsRegistryTest, RelativeRequestIsAddedToTheControlInputAndClamped) {
    // Value 2.0 in the range 0.0 to 2.2: adding 0.5 gives 2.5, which is cut to the maximum 2.2.
    // The tolerance is needed because 2.2f is not exactly the double 2.2.
    processor.setControlInput(opsFloat(12, 2.0f, 0.0f, 2.2f));
    operations.dispatchRelativeChangeRequest(opsConst(opsFloat(12, 0.5f)));
    ASSERT_FALSE(processor.lastWrite(12).isNull());
    EXPECT_NEAR(opsValue(processor.lastWrite(12)), 2.2, 1e-6);

    // With the maximum raised to 9.0 the clamp plays no part: 2.0 - 0.5 gives 1.5, so a negative
    // step is simply subtracted.
    processor.setControlInput(opsFloat(12, 2.0f, 0.0f, 9.0f));
    operations.dispatchRelativeChangeRequest(opsConst(opsFloat(12, -0.5f)));
    EXPECT_NEAR(opsValue(processor.lastWrite(12)), 1.5, 1e-6);
}

TEST_F(OperationsRegistryTest, RelativeRequestWithoutControlInputWarnsAndWritesNothing) {
    testsupport::TraceCapture capture;
    // No control input was set for 213, so there is no base value to add 0.5 to. The message is
    // captured without lowering the threshold, unlike the info traces in other tests.
    operations.dispatchRelativeChangeRequest(opsConst(opsFloat(213, 0.5f)));
    EXPECT_TRUE(processor.writes.empty());
    EXPECT_TRUE(capture.contains("Parameter SEW_SKIP_STITCHES_COUNT not supported by ControlLink"));
}

TEST_F(OperationsRegistryTest, MissingControlInputIsTracedAndPublishesNothing) {
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    // One call per source, because a missing control link value and a missing state output value
    // are traced with different texts.
    operations.notifyCLChangeRange(111);
    operations.notifySOChangeValue(111);
    SWC::trace.source().resetThreshold();
    EXPECT_TRUE(controller.sent.empty());
    EXPECT_TRUE(capture.contains("USP - ControlLinkParameter invalid --> paramId: SEW_PATTERN_ASCII_VALUE"));
    EXPECT_TRUE(capture.contains("USP - StateOuputParameter invalid --> paramId: SEW_PATTERN_ASCII_VALUE"));
}

TEST_F(OperationsRegistryTest, ScopeNotificationsOfTheDefaultOutOperation) {
    processor.setControlInput(opsText(111, "A"));
    operations.notifyCLEnterScope(111);
    operations.notifyCLExitScope(111);
    operations.notifySOExitScope(111);
    // Three notifications give only two entries: entering and leaving the control link scope
    // switch the function on and off, while leaving the state output scope publishes without
    // touching it.
    const std::vector<std::string> expected = {"activateVirtualFunction(111,1)", "activateVirtualFunction(111,0)"};
    EXPECT_EQ(controller.calls, expected);
    ASSERT_EQ(controller.sent.size(), 3u);
    EXPECT_TRUE(opsHasValue(controller.sent[0]));
    // Leaving a scope publishes the id without value, for a control link and
    // for a state output alike.
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(controller.sent[i]->getId(), 111);
        EXPECT_FALSE(opsHasValue(controller.sent[i]));
        EXPECT_EQ(controller.sent[i]->getMaxValue(), nullptr);
    }
}

TEST_F(OperationsRegistryTest, InfoTraceOfTheLengthControlModeNotification) {
    // Value 3 with the limits 0 and 7; the limits are what the trace prints in the brackets.
    PARI::CParameter* mode = new PARI::CParameter(82, new PARI::CVariant(int32_t{3}), new PARI::CVariant(int32_t{0}),
                                                  new PARI::CVariant(int32_t{7}));
    processor.setControlInput(OpsParameterPtr(mode));
    processor.setControlInput(opsLong(213, 1));
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    operations.notifyCLChangeValue(82);
    // Same notification, same threshold, other id: this gives the negative check below its
    // meaning, as it shows that the trace line is particular to id 82.
    operations.notifyCLChangeValue(213);
    SWC::trace.source().resetThreshold();
    EXPECT_TRUE(capture.contains("CLChangeValue ---> SEW_LENGTH_CONTROL_MODE  3 , 3 [ 0 , 7 ]"));
    EXPECT_FALSE(capture.contains("CLChangeValue ---> SEW_SKIP"));
}

TEST_F(OperationsRegistryTest, LengthControlModeIsWrittenInItsStoredForm) {
    // Modes 1, 3 and 7 are converted to 5, 2 and 6, and the other listed modes pass unchanged.
    // Modes 1 and 5 both end as 5, so the written value alone does not tell which was requested.
    // Neighbouring rows expect different values, so a write that failed to happen would show up as
    // the previous row's result.
    const struct {
        int32_t mode;
        int32_t written;
    } cases[] = {{1, 5}, {3, 2}, {7, 6}, {4, 4}, {0, 0}, {5, 5}};
    for (const auto& c : cases) {
        operations.setLengthControlMode(c.mode);
        ASSERT_FALSE(processor.lastWrite(82).isNull());
        EXPECT_EQ(opsValue(processor.lastWrite(82)), c.written) << "mode " << c.mode;
        // The default in operation leaves this flag false for a plain change request; this path
        // sets it.
        EXPECT_TRUE(processor.writes.back().flags[2]) << "mode " << c.mode;
    }
}

// The switching calls return true only when they change the binding, and false when it already is
// as requested. The second removal of the single mode observer returns false and still publishes,
// hence two entries for id 56.
TEST_F(OperationsRegistryTest, SecuringObserversAreReboundAtRunTime) {
    // Bound at construction already: no second copy.
    EXPECT_FALSE(operations.enableFunctionChainSecuring());
    EXPECT_FALSE(operations.enableSingleModeSecuring());
    EXPECT_TRUE(operations.disableSingleModeSecuring());
    EXPECT_FALSE(operations.disableSingleModeSecuring());
    // Each removal publishes SEW_INSERT_SECURING_STITCHES without value.
    ASSERT_EQ(controller.sentFor(56).size(), 2u);
    EXPECT_FALSE(opsHasValue(controller.sentFor(56)[0]));
    EXPECT_TRUE(operations.disableFunctionChainSecuring());
    EXPECT_FALSE(operations.disableFunctionChainSecuring());
    EXPECT_TRUE(operations.enableFunctionChainSecuring());
    EXPECT_TRUE(operations.enableSingleModeSecuring());

    EXPECT_FALSE(operations.enableDqpSecuringObservation(true));
    EXPECT_TRUE(operations.enableDqpSecuringObservation(false));
    operations.dispatchChangeRequest(opsConst(opsBool(292, true)));
    // With its observer removed, a request for 292 is dropped: no default operation steps in to
    // write it. After rebinding, the same request gives exactly one write.
    EXPECT_TRUE(processor.writes.empty());
    EXPECT_TRUE(operations.enableDqpSecuringObservation(true));
    operations.dispatchChangeRequest(opsConst(opsBool(292, true)));
    EXPECT_EQ(processor.writes.size(), 1u);

    EXPECT_TRUE(operations.enableTieUpStitchesObservation(false));
    EXPECT_FALSE(operations.enableTieUpStitchesObservation(false));
    EXPECT_TRUE(operations.enableTieUpStitchesObservation(true));
}

TEST_F(OperationsRegistryTest, AccessorsHandOutTheTriggeredOperations) {
    SWC::CInOperation* const all[] = {
        operations.getInOpActionTemporaryImmediatelyInsertSecuringStitches(),
        operations.getInOpAllowedNeedleBarRange(),
        operations.getInOpBackSteppingPressed(),
        operations.getInOpBackSteppingReleased(),
        operations.getInOpFunctionChainFootControllerBackKick(),
        operations.getInOpFunctionChainPatternTemporaryBreakAtEnd(),
        operations.getInOpFunctionChainSecuring(),
        operations.getInOpPatternRewind(),
        operations.getInOpPatternTemporaryBreakAtEnd(),
        operations.getInOpSegmentChange(),
        operations.getInOpTemporaryReverseIterationStop(),
        operations.getInOpTemporaryReverseSewingStart(),
        operations.getInOpTemporaryReverseSewingStop(),
    };
    // Compares each of the 13 operations with those before it, 78 pairs in all, so a getter that
    // hands out another getter's operation is caught.
    for (size_t i = 0; i < std::size(all); ++i) {
        ASSERT_NE(all[i], nullptr) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(all[i], all[j]) << i << " " << j;
    }
    EXPECT_TRUE(operations.isReady());
    EXPECT_TRUE(operations.readConfiguration());
}

TEST_F(OperationsRegistryTest, AdapterTriggersItsOperationAndKeepsItsIndex) {
    SWC::COperationAdapter adapter(operations.getInOpTemporaryReverseSewingStart(), "ReverseSewing Start");
    EXPECT_EQ(adapter.getName(), "ReverseSewing Start");
    EXPECT_FALSE(adapter.isEnabled());
    EXPECT_EQ(adapter.getDelegatorIndex(), 0);
    adapter.setDelegatorIndex(4);
    EXPECT_EQ(adapter.getDelegatorIndex(), 4);
    // Executing works although isEnabled() is false: the adapter does not make the one depend on
    // the other. The effect is visible as a write of true to parameter 262.
    EXPECT_TRUE(adapter.execute());
    ASSERT_FALSE(processor.lastWrite(262).isNull());
    EXPECT_TRUE(processor.lastWrite(262)->getValue(PARI::CParameter::TEMP, true)->asBool());
}

using OperationsRegistryDeathTest = OperationsRegistryTest;

// Each statement runs in a child process, so the fixture's own registry is unchanged after it. The
// empty pattern accepts any output, which means only the termination is checked, not its message.
TEST_F(OperationsRegistryDeathTest, BrokenPreconditionsAreFatal) {
    SWC::COutOperation extra(&controller);
    EXPECT_DEATH(operations.addOutOperation(111, &extra), "");
    EXPECT_DEATH(operations.dispatchChangeRequest(SWC::CSwcOperations::ConstParameterPtr()), "");
    EXPECT_DEATH(SWC::COperationAdapter(nullptr, "none"), "");
    EXPECT_DEATH(SWC::CSwcOperations(nullptr), "");
}

TEST_F(OperationsObservationTest, MessagesReachTheOperationsOnlyWhileObserving) {
    // Off from construction: neither requests nor announcements arrive.
    requestSkipCount(2);
    announceUpperFeedOffset(1.0f);
    EXPECT_TRUE(processor.writes.empty());
    EXPECT_TRUE(controller.calls.empty());

    // Switching on hands the announcement-bound operations the last values.
    observe(true);
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"updateUpperFeedY"}));
    requestSkipCount(3);
    ASSERT_EQ(processor.writes.size(), 1u);
    EXPECT_EQ(opsValue(processor.writes[0].parameter), 3.0);
    announceUpperFeedOffset(2.0f);
    // One call from switching on and one from the offset 2.0.
    EXPECT_EQ(controller.calls.size(), 2u);

    // The counts must stay at 1 and 2 from here on, which shows that switching off stops both
    // kinds of message.
    observe(false);
    requestSkipCount(4);
    announceUpperFeedOffset(3.0f);
    EXPECT_EQ(processor.writes.size(), 1u);
    EXPECT_EQ(controller.calls.size(), 2u);
}

}  // namespace swc_tests
