// The sewing controller core built with all its parts on its own thread:
// construction and destruction, initialisation, the virtual-function keys of
// the sewing modes, the restricted range and the queries and publications
// that carry its own decisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "plai/ipersistencemgr.h"
#include "support/textstore.h"
#include "support/tracecapture.h"
#include "swc/ccontrolinputcb.h"
#include "swc/cstateoutputcb.h"
#include "swc/cswccombinationstarter.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswcfunctionchaincontroller.h"
#include "swc/cswchelper.h"
#include "swc/cswclmssensorcb.h"
#include "swc/cswclmsupdater.h"
#include "swc/cswcmaindrivecomposition.h"
#include "swc/cswcmsgbusclient.h"
#include "swc/cswcneedlepositionxobserver.h"
#include "swc/cswcoperations.h"
#include "swc/cswcsewingworkerduallayercoords.h"
#include "swc/cswcstitchsnapshot.h"
#include "swc/swctrace.h"
#include "controllerfixture.h"

namespace swc_tests {

namespace {

using Calls = std::vector<std::string>;

// Traces of the "SWC" source at level 4 while it lives.
class DetailedTrace {
public:
    // The threshold belongs to the shared trace source, so it applies to every trace of that
    // source, not just to this capture. The destructor resets it and does not restore an earlier
    // setting, so an inner instance ends the detail of an outer one too.
    DetailedTrace() { SWC::trace.source().setThreshold(TCSI::TL_INFO); }
    ~DetailedTrace() { SWC::trace.source().resetThreshold(); }
    // Constructed before the constructor body runs and destroyed after the destructor body, so it
    // already listens when the threshold is lowered.
    testsupport::TraceCapture capture;
};

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class SewingControllerCoreTest : public ControllerFixture {};

}  // namespace

// Checks the parts by dynamic type and position, so adding, dropping or reordering a part in the
// controller means changing the list here as well.
TEST_F(SewingControllerCoreTest, ConstructionOwnsTheElevenPartsInOrderAndWiresTheProcessor) {
    onSwc([&] {
        // Holds pointers because std::type_info cannot be copied; the comparison below
        // dereferences them and uses its operator==.
        const std::vector<const std::type_info*> expected = {
            &typeid(SWC::CSwcCombinationStarter),   &typeid(SWC::CSwcSewingWorkerDualLayerCoords),
            &typeid(SWC::CSwcMainDriveComposition), &typeid(SWC::CSwcNeedlePositionXObserver),
            &typeid(SWC::CSwcLMSSensorCB),          &typeid(SWC::CStateOutputCB),
            &typeid(SWC::CControlInputCB),          &typeid(SWC::CSwcFunctionChainController),
            &typeid(SWC::CSwcOperations),           &typeid(SWC::CSwcMsgBusClient),
            &typeid(SWC::CSwcStitchSnapShot),
        };
        const auto& parts = controller().getOwnedParts();
        // The sizes have to agree before the loop, which indexes expected by the position in
        // parts. A failed ASSERT returns from the lambda only, which is enough here because the
        // whole test body is inside it.
        ASSERT_EQ(parts.size(), expected.size());
        size_t i = 0;
        for (SWC::ASwcObject* part : parts) {
            EXPECT_EQ(typeid(*part), *expected[i]) << i;
            ++i;
        }
        EXPECT_NE(processor_.userCB, nullptr);
        EXPECT_EQ(SWC::CSwcHelper::getUsp(), &processor_);
        EXPECT_EQ(controller().getItsIUniversalSewingProcessor(), &processor_);
        EXPECT_TRUE(controller().isRegisteredForImmediatelyBeforeStart());
        EXPECT_TRUE(SWC::CSwcLMSUpdater::hasInstance());
        // Both sides are brought to CSwcMainDrive pointers, so the same object compares equal
        // although one side starts from the part list. The third part, two steps from the
        // beginning, is the main drive composition; the size test keeps std::next from stepping
        // past the end.
        EXPECT_EQ(static_cast<SWC::CSwcMainDrive*>(controller().getItsCSwcMainDrive()),
                  dynamic_cast<SWC::CSwcMainDrive*>(parts.size() > 2 ? *std::next(parts.begin(), 2) : nullptr));
    });
}

TEST_F(SewingControllerCoreTest, BannersAppearAtLevelFourAndASecondControllerSharesTheUpdater) {
    DetailedTrace trace;
    onSwc([&] {
        // Fetched before the second controller is built, so that the comparison below shows the
        // instance was reused and not replaced.
        SWC::CSwcLMSUpdater* updater = SWC::CSwcLMSUpdater::getInstance();
        auto* second = new SWC::CSewingController("SWC", stitchManager_, &manager_);
        EXPECT_EQ(SWC::CSwcLMSUpdater::getInstance(), updater);
        delete second;  // takes the process-wide updater with it
        EXPECT_FALSE(SWC::CSwcLMSUpdater::hasInstance());
    });
    // Counts the exact text of one blank and 68 asterisks, so a change in the width of the banner
    // fails here first.
    EXPECT_EQ(trace.capture.count(" " + std::string(68, '*')), 4);
    EXPECT_TRUE(
        trace.capture.contains(" * Strategy \"SewingWorkerDualLayerCoords\"  loaded by SWC::CSwcConfiguration"));
    EXPECT_TRUE(trace.capture.contains(" * Strategy \"MainDriveComposition\"          loaded by PreInitialization"));
}

// The key switched on by initialize has to be switched off again by the destructor, which is why
// one trace with true is expected before the deletion and one with false after it.
TEST_F(SewingControllerCoreTest, DestructionReleasesTheSecuringKeyAndTheProcessorCallback) {
    DetailedTrace trace;
    onSwc([&] { controller().initialize(); });
    EXPECT_EQ(trace.capture.count("CSewingController::activateVFFunctionChainSecuring( true )"), 1);
    onSwc([&] {
        // Deleted by hand inside onSwc, like the other work on the controller. The pointer is then
        // cleared so that it does not dangle and a later delete of it does nothing.
        delete controller_;
        controller_ = nullptr;
    });
    EXPECT_EQ(trace.capture.count("CSewingController::activateVFFunctionChainSecuring( false )"), 1);
    // Setting the user callback has to be the last call the processor sees from the dying
    // controller.
    EXPECT_EQ(processor_.calls.back(), "setUserCB");
    EXPECT_EQ(SWC::CSwcHelper::getUsp(), nullptr);  // no pointer left to a processor it does not own
}

// Runs one controller through normal mode, regulator mode twice and stop. The key states carry
// over from step to step, so the steps cannot be reordered without changing the expected traces.
TEST_F(SewingControllerCoreTest, ModePreparationSwitchesTheKeysOfEachMode) {
    processor_.processorInputs[107] = parameter(107, int32_t{1});  // the pattern-break key is supported
    DetailedTrace trace;
    onSwc([&] {
        controller().initialize();
        EXPECT_TRUE(controller().prepareSewingMode());
    });
    EXPECT_FALSE(controller().isDqpModeActive());
    EXPECT_EQ(trace.capture.count("CSewingController::activateVFPatternTemporaryBreakAtEnd( true )"), 1);
    EXPECT_EQ(trace.capture.count("CSewingController::activateVFFunctionChainTemporaryBreakAtEnd( true )"), 1);
    // Securing was switched on by initialize: the second switch only traces.
    EXPECT_EQ(trace.capture.count("CSewingController::activateVFFunctionChainSecuring( true )  und  activated = true"),
              1);
    // The whole list is compared, so an extra call fails as well as a missing one. Both keys are
    // registered before the combination is set.
    EXPECT_EQ(processor_.calls,
              (Calls{"registerControlInputKey", "registerStateOutputKey", "setCombinationAndReset 0"}));

    // Both logs are emptied so that the counts below cover the mode change alone and not the
    // start-up.
    trace.capture.clear();
    processor_.calls.clear();
    onSwc([&] { controller().prepareDQPSewingMode(); });
    EXPECT_TRUE(controller().isDqpModeActive());
    // Going from normal to regulator mode switches off the securing key, the chain's temporary
    // break and the immediate securing of the action.
    EXPECT_EQ(trace.capture.count("CSewingController::activateVFFunctionChainSecuring( false )"), 1);
    EXPECT_EQ(trace.capture.count("CSewingController::activateVFFunctionChainTemporaryBreakAtEnd( false )"), 1);
    EXPECT_EQ(trace.capture.count("CSewingController::activateVFActionTemporaryImmediatelyInsertSecuringStitches( "
                                  "false )"),
              1);
    // The pattern-break key stays on: it was on before.
    EXPECT_EQ(trace.capture.count("CSewingController::activateVFPatternTemporaryBreakAtEnd( true )  und  activated = "
                                  "true"),
              1);
    // The processor is set up once only.
    EXPECT_EQ(processor_.calls, (Calls{"registerControlInputKey", "registerStateOutputKey"}));

    // Twice the regulator mode: each key registered once, the second call only traces.
    trace.capture.clear();
    onSwc([&] { controller().prepareDQPSewingMode(); });
    // The German "und activated = true" means "and activated = true": it marks a request that
    // found the key already on, and so the second preparation changes nothing.
    EXPECT_EQ(
        trace.capture.count("CSewingController::activateVFFunctionChainFootControllerBackKick( true )  und  activated "
                            "= true"),
        1);
    // Stopping has to take back the registration made while preparing; the state output key is the
    // last one to go.
    onSwc([&] { EXPECT_TRUE(controller().stopSewingMode()); });
    EXPECT_EQ(processor_.calls.back(), "unregisterStateOutputKey");
}

// Counterpart to the previous test: prepareSewingMode is not called here, so the pattern-break key
// is still off when the regulator mode asks for it. That mode keeps a key that is on but does not
// switch one on.
TEST_F(SewingControllerCoreTest, RegulatorModeRefusesThePatternBreakKeyThatWasOff) {
    processor_.processorInputs[107] = parameter(107, int32_t{1});
    DetailedTrace trace;
    onSwc([&] {
        controller().initialize();
        controller().prepareDQPFreeHandSewingMode();
    });
    // The German text says that the call is not carried out because the controller is in DQP mode.
    EXPECT_TRUE(trace.capture.contains(
        "CSewingController::activateVFPatternTemporaryBreakAtEnd( true )  wird nicht ausgeführt, da im DQP-Mode"));
    // Free-hand keeps the action-securing key.
    EXPECT_EQ(
        trace.capture.count("CSewingController::activateVFActionTemporaryImmediatelyInsertSecuringStitches( true )"),
        1);
    // Id 107 is routed to the pattern-break handler. Switching off a key that is already off is
    // not an error: the answer is true and only a trace is left.
    onSwc([&] { EXPECT_TRUE(controller().activateVirtualFunction(107, false)); });
    EXPECT_TRUE(trace.capture.contains(
        "CSewingController::activateVFPatternTemporaryBreakAtEnd( false )  und  activated = false"));
}

TEST_F(SewingControllerCoreTest, KeyHandlersWithoutAdaptersRefuse) {
    onSwc([&] {
        // Before initialize no adapter exists.
        EXPECT_FALSE(controller().activateVFSegmentChange(true));
        EXPECT_FALSE(controller().activateVFReverseSewingStartStop(true));
        controller().initialize();
        // The same handler refused the same call above; initialize has made its adapter in
        // between.
        EXPECT_TRUE(controller().activateVFSegmentChange(true));
        // These adapters are never made.
        EXPECT_FALSE(controller().activateVFPatternRewind(true));
        EXPECT_FALSE(controller().activateVFReverseSteppingPressedReleased(true));
        // An id whose handler lacks an adapter passes the refusal on to the caller, while 999 is
        // answered with true.
        EXPECT_FALSE(controller().activateVirtualFunction(561, true));
        EXPECT_TRUE(controller().activateVirtualFunction(999, true));
    });
}

// Mode 1 chooses back stepping and mode 0 reverse sewing, and the key not chosen is switched off
// first. State output 29 can veto the choice, which then switches the chosen key off too.
TEST_F(SewingControllerCoreTest, HeadFrameButtonModeChoosesBackSteppingOrReverseSewing) {
    struct Case {
        int32_t mode;
        bool notAllowed;
        std::vector<std::string> expected;
    };
    // Row one, mode 1 and allowed: reverse sewing off, back stepping on. Row two, the same mode
    // but not allowed: both off. Mode 2 goes through the keys in the order of mode 0 and is tried
    // with the veto only.
    const std::vector<Case> cases = {
        {1,
         false,
         {"CSewingController::activateVFReverseSewingStartStop( false )",
          "CSewingController::activateVFBackSteppingPressedReleased( true )"}},
        {1,
         true,
         {"CSewingController::activateVFReverseSewingStartStop( false )",
          "CSewingController::activateVFBackSteppingPressedReleased( false )"}},
        {0,
         false,
         {"CSewingController::activateVFBackSteppingPressedReleased( false )",
          "CSewingController::activateVFReverseSewingStartStop( true )"}},
        {2,
         true,
         {"CSewingController::activateVFBackSteppingPressedReleased( false )",
          "CSewingController::activateVFReverseSewingStartStop( false )"}},
    };
    // Done once for all rows, so the key states left by one row are the starting point of the
    // next.
    onSwc([&] { controller().initialize(); });
    for (const Case& c : cases) {
        processor_.stateOutputs[29] = parameter(29, c.notAllowed);
        // Built anew for each row, so a line traced by an earlier row cannot satisfy a later one.
        DetailedTrace trace;
        // Handed over by reference; the call is expected to leave it true in every row, also where
        // the key is vetoed.
        bool ok = true;
        onSwc([&] { controller().setHeadFrameButtonMode(c.mode, ok); });
        EXPECT_TRUE(ok) << c.mode;
        size_t last = 0;
        for (const std::string& line : c.expected) {
            // The added line break makes the match end with the line, so a trace that goes on with
            // more text does not count. Searching from the last hit makes the order of the two
            // lines part of the check.
            const size_t at = trace.capture.text().find(line + "\n", last);
            EXPECT_NE(at, std::string::npos) << c.mode << " " << c.notAllowed << ": " << line;
            // Moves on only after a hit; starting the next search at npos would make that line
            // fail as well and hide which one is missing.
            if (at != std::string::npos) last = at;
        }
    }
}

// The restricted range keeps the width of the allowed one but is centred on zero: -2 to 6 is 8
// wide and gives -4 to 4.
TEST_F(SewingControllerCoreTest, RestrictedRangeFollowsTheAllowedNeedleBarRange) {
    auto allowed = parameter(373, std::vector<double>{-2.0, 6.0});
    // The processor holds the range already, within the tolerance.
    MMU::CRcPtr<PARI::CParameter> held(
        new PARI::CParameter(162, new PARI::CVariant(0.0F), new PARI::CVariant(-4.0005F), new PARI::CVariant(4.0005F)));
    processor_.controlInputs[162] = held;
    // The held limits differ from the computed 4.0 by 0.0005 only, which counts as unchanged, so
    // without the flag nothing is sent.
    onSwc([&] { controller().setRestrictedRangeX(allowed, false); });
    EXPECT_TRUE(processor_.ranges.empty());
    // The flag true sends the range even though it is unchanged.
    onSwc([&] { controller().setRestrictedRangeX(allowed, true); });
    ASSERT_EQ(processor_.ranges.size(), 1U);
    const auto& set = processor_.ranges[0];
    EXPECT_EQ(set->getId(), 162);
    EXPECT_FLOAT_EQ(set->getMinValue()->asFloat(), -4.0F);
    EXPECT_FLOAT_EQ(set->getMaxValue()->asFloat(), 4.0F);
    EXPECT_FLOAT_EQ(set->getValue(PARI::CParameter::TEMP, true)->asFloat(), 0.0F);

    // A different held range counts as changed.
    processor_.controlInputs[162] = MMU::CRcPtr<PARI::CParameter>(
        new PARI::CParameter(162, new PARI::CVariant(0.0F), new PARI::CVariant(-3.0F), new PARI::CVariant(3.0F)));
    // The processor now refuses, yet the attempt is still recorded: the forced range from above
    // and this one make two.
    processor_.accept = false;
    // A plain capture without the lowered threshold, so the failure has to be visible at the
    // normal trace level.
    testsupport::TraceCapture capture;
    onSwc([&] { controller().setRestrictedRangeX(allowed, false); });
    EXPECT_EQ(processor_.ranges.size(), 2U);
    EXPECT_TRUE(capture.contains("setControlLinkRange( SEW_RESTRICTED_RANGE_X )  FAILED  ControlLink returns false"));
}

// The controller reports only a change of the condition, so the log holds fewer entries than there
// were checks.
TEST_F(SewingControllerCoreTest, NeedlePositionOutsideTheAllowedRangeIsAConditionItem) {
    std::unique_ptr<CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver> receiver;
    struct Items : CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedReceiver {
        void onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& m) override {
            seen.add(m.getFulFilled());
        }
        msgitest::Log<bool> seen;
    };
    // A second, borrowed pointer to the receiver for reading its log; it dangles once the receiver
    // is reset at the end.
    Items* items = nullptr;
    OMThread* ui = threads_.thread("MGC", 25);
    threads_.runOn(ui, [&] {
        // Created on the receiving thread and destroyed there again at the end of the test.
        items = new Items();
        receiver.reset(items);
    });
    onSwc([&] { controller().setRestrictedRangeX(parameter(373, std::vector<double>{}), false); });
    // The item is received on another thread, so the log may be read only after the pending
    // messages are delivered.
    threads_.drain();
    EXPECT_EQ(items->seen.values(), (std::vector<bool>{false}));  // an empty range is not fulfilled

    publish(parameter(373, std::vector<double>{-2.0, 2.0}));
    onSwc([&] {
        // 2.05 lies 0.05 beyond the limit of 2.0 and still passes, while -2.2 below is 0.2 beyond
        // and fails. The 1.0 between them keeps the state fulfilled and so adds no entry.
        controller().checkNeedlePositionInAllowedRange(2.05);  // inside with the tolerance
        controller().checkNeedlePositionInAllowedRange(1.0);
        controller().checkNeedlePositionInAllowedRange(-2.2);
    });
    threads_.drain();
    EXPECT_EQ(items->seen.values(), (std::vector<bool>{false, true, false}));
    threads_.runOn(ui, [&] { receiver.reset(); });
}

// A pattern that nearly fills the allowed range gets the wider machine range; a narrower one keeps
// the allowed range.
TEST_F(SewingControllerCoreTest, RecalculatedRangeWidensToTheMachineRangeForWidePatterns) {
    publish(parameter(570, true));                            // scaling restriction ignored
    publish(parameter(373, std::vector<double>{-2.5, 2.5}));  // 5 mm allowed
    struct Case {
        float patternWidth;
        float lower, upper;
    };
    // A width of 3.0 leaves enough room in the allowed 5.0 and keeps 2.5 to each side. 4.95 is
    // still below 5.0 but only by 0.05, and the range opens to 4.5 to each side.
    for (const Case& c : std::vector<Case>{{3.0F, -2.5F, 2.5F}, {4.95F, -4.5F, 4.5F}}) {
        publish(parameter(553, c.patternWidth));
        // The processor holds another range: the new one counts as changed.
        processor_.controlInputs[162] = MMU::CRcPtr<PARI::CParameter>(
            new PARI::CParameter(162, new PARI::CVariant(0.0F), new PARI::CVariant(-1.0F), new PARI::CVariant(1.0F)));
        // Emptied so that index 0 below is the range sent for this row.
        processor_.ranges.clear();
        // Starts as the opposite of the expected answer, so the check cannot pass on the initial
        // value.
        bool answer = false;
        onSwc([&] { answer = controller().recalculateRestrictedRange(true); });
        EXPECT_TRUE(answer);
        ASSERT_EQ(processor_.ranges.size(), 1U) << c.patternWidth;
        // Half the width on each side of zero: (4.5 + 4.5) / 2 is 4.5 for the second row.
        EXPECT_FLOAT_EQ(processor_.ranges[0]->getMinValue()->asFloat(), -(c.upper - c.lower) / 2) << c.patternWidth;
        EXPECT_FLOAT_EQ(processor_.ranges[0]->getMaxValue()->asFloat(), (c.upper - c.lower) / 2) << c.patternWidth;
    }
    // The flag false keeps the allowed range.
    bool answer = true;
    // The pattern width is still the 4.95 of the last row, which widened the range before; the
    // flag alone prevents that here.
    onSwc([&] { answer = controller().recalculateRestrictedRange(false); });
    EXPECT_FALSE(answer);
}

TEST_F(SewingControllerCoreTest, PatternRotationAndOutputQueries) {
    struct Case {
        float combination, pattern;
        bool rotated;
    };
    // The two angles are added and full turns removed before comparing with the tolerance of 0.01:
    // 180 + 180 is a full turn and not rotated, 90 + 90 leaves 180, 400 leaves 40, 720 leaves
    // nothing, and 0.005 is within the tolerance.
    for (const Case& c : std::vector<Case>{{180.0F, 180.0F, false},
                                           {90.0F, 90.0F, true},
                                           {0.0F, 0.005F, false},
                                           {400.0F, 0.0F, true},
                                           {720.0F, 0.0F, false}}) {
        processor_.controlInputs[338] = parameter(338, c.combination);
        processor_.controlInputs[334] = parameter(334, c.pattern);
        onSwc([&] { EXPECT_EQ(controller().isPatternRotated(0.01), c.rotated) << c.combination << "+" << c.pattern; });
    }
    onSwc([&] {
        // Asked before inputs 122 and 82 are in the table: missing parameters mean inactive and
        // not an error.
        EXPECT_FALSE(controller().isLMSActive());
        EXPECT_FALSE(controller().isLengthControlModeActive());
    });
    processor_.controlInputs[122] = parameter(122, false);  // any value counts
    // Each of these three modes has to count as length control.
    for (int32_t mode : {2, 5, 6}) {
        processor_.controlInputs[82] = parameter(82, mode);
        onSwc([&] { EXPECT_TRUE(controller().isLengthControlModeActive()) << mode; });
    }
    // Mode 4 separates the two queries: LMS is active without length control.
    processor_.controlInputs[82] = parameter(82, int32_t{4});
    onSwc([&] {
        EXPECT_TRUE(controller().isLMSActive());
        EXPECT_FALSE(controller().isLengthControlModeActive());
    });
}

// The pending flag is used up by the first notification, so a second one must not restart the
// supplier again.
TEST_F(SewingControllerCoreTest, ImmediatelyBeforeStartClearsTheRestartFlag) {
    onSwc([&] {
        controller().initialize();
        controller().setRegularSupplierRestartPending(true);
        controller().notifyImmediatelyBeforeStart(0);
        EXPECT_FALSE(controller().isRegularSupplierRestartPending());
        controller().notifyImmediatelyBeforeStart(0);
        EXPECT_FALSE(controller().isRegularSupplierRestartPending());
    });
    // Looks for this one call in the whole log because initialize leaves entries of its own there.
    EXPECT_EQ(std::count(processor_.calls.begin(), processor_.calls.end(), "restartRegularSupplier"), 1);
}

TEST_F(SewingControllerCoreTest, PublishedParametersLeaveThroughTheQueue) {
    struct Announced : PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
        // Receives these three ids only, so the list checked at the end says nothing about other
        // published parameters.
        Announced() {
            subscribe(120);
            subscribe(575);
            subscribe(577);
        }
        void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& m) override {
            seen.add(m.getParameter()->getId());
        }
        msgitest::Log<int32_t> seen;
    };
    OMThread* ui = threads_.thread("MGC", 25);
    std::unique_ptr<Announced> announced;
    threads_.runOn(ui, [&] { announced = std::make_unique<Announced>(); });
    DetailedTrace trace;
    onSwc([&] {
        controller().initialize();
        controller().setPatternHasSidewayMotion(false);  // queued
        controller().processStitchValue(MMU::CRcPtr<PARI::CParameter>());
        controller().publishElementPointerIndex(false);  // nothing published: the index is enabled
    });
    // Delivers what was already sent. Nothing has arrived afterwards, which shows that the
    // publications wait in the queue until its period has passed.
    threads_.drain();
    EXPECT_EQ(announced->seen.size(), 0U);
    EXPECT_TRUE(trace.capture.contains(" MsgBus not subscribed ---> Messages will be queued "));
    threads_.advance(34);  // one period of 333 ms
    // The values are compared as a list, so the order of arrival is checked too.
    EXPECT_EQ(announced->seen.values(), (std::vector<int32_t>{120, 575, 577}));
    threads_.runOn(ui, [&] { announced.reset(); });
}

// With the sewing group as authored, every stitch of the walk publishes the element pointer
// with the stitch the needle is at: the zigzag's segment of three actions alternates between
// its first two snapshot stitches. Switched off, the pointer is no longer published.
TEST_F(SewingControllerCoreTest, TheAuthoredSewingGroupPublishesTheElementPointerAtEveryStitch) {
    struct Pointers : PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
        Pointers() { subscribe(575); }
        void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& m) override {
            const PARI::CVariant* value = m.getParameter()->getValue(PARI::CParameter::TEMP, true);
            // A parameter without a value is logged as an empty vector, so it shows up as a wrong
            // entry and does not crash the receiver.
            seen.add(value != nullptr ? value->getLongVector() : std::vector<int32_t>());
        }
        msgitest::Log<std::vector<int32_t>> seen;
    };
    OMThread* ui = threads_.thread("MGC", 25);
    std::unique_ptr<Pointers> pointers;
    threads_.runOn(ui, [&] { pointers = std::make_unique<Pointers>(); });
    auto* persistence = new testsupport::TextStore();
    // Has to be installed before readConfiguration, which takes the group from the text stored
    // under "SWC". The test keeps ownership of the store and deletes it at the end.
    PLAI::IPersistenceMGR::setInstance(persistence);
    persistence->texts["SWC"] = testsupport::authoredText("SWC1.xml");
    onSwc([&] {
        controller().initialize();
        controller().readConfiguration();
    });
    threads_.drain();
    threads_.advance(34);  // what loading the group queued
    // Loading may have published pointers of its own; they are delivered first and then dropped,
    // so that only the walk is counted.
    pointers->seen.clear();
    // One pattern with one segment of three actions.
    processor_.counts = {1, 1, 3};
    // The published index is the other one of the pair: action 1 publishes 0 and action 0
    // publishes 1, so the walk 1, 0, 1 reads 0, 1, 0 in the last component.
    for (int32_t action : {1, 0, 1}) {
        processor_.position = {0, 0, action};
        onSwc([&] { controller().publishElementPointerIndex(true); });
        // Advanced inside the loop so that each pointer has left the queue before the next stitch
        // adds another.
        threads_.advance(34);  // one period of the queue
    }
    using Pointer = std::vector<int32_t>;
    EXPECT_EQ(pointers->seen.values(), (std::vector<Pointer>{{0, 0, 0}, {0, 0, 1}, {0, 0, 0}}));

    // Remembered so that the last check only asks whether anything was added after switching off.
    const size_t published = pointers->seen.size();
    publish(parameter(592, false));  // SEW_ELEMENT_POINTER_INDEX_ENABLE
    processor_.position = {0, 0, 0};
    // The same call that published in the loop, with the position moved to another action, so only
    // the switched-off parameter can keep it silent.
    onSwc([&] { controller().publishElementPointerIndex(true); });
    threads_.advance(34);
    EXPECT_EQ(pointers->seen.size(), published);
    threads_.runOn(ui, [&] { pointers.reset(); });
    // The global instance is cleared before the store is deleted, so that it never refers to a
    // deleted object.
    PLAI::IPersistenceMGR::clearInstance();
    delete persistence;
}

TEST_F(SewingControllerCoreTest, AccessorsAndGuardedForwarders) {
    onSwc([&] {
        int32_t size = 0;
        EXPECT_TRUE(controller().getDragAndDropRegularSize(size));
        // The configured size is multiplied by 1000 and cut to an integer, so 2.5 is returned as
        // 2500.
        EXPECT_EQ(size,
                  static_cast<int32_t>(controller().getItsCSwcConfiguration()->getDragAndDropRegularSize() * 1000.0));
        // -1 stands for no maximum set; resetMaxScaleFactor returns to it.
        EXPECT_FLOAT_EQ(controller().getMaxScaleFactor(), -1.0F);
        controller().setMaxScaleFactor(2.5F);
        EXPECT_FLOAT_EQ(controller().getMaxScaleFactor(), 2.5F);
        controller().resetMaxScaleFactor();
        EXPECT_FLOAT_EQ(controller().getMaxScaleFactor(), -1.0F);
        EXPECT_TRUE(controller().isReadyToStopMode());
        EXPECT_FALSE(controller().isMachineRunning());
        // The sewing mode is asked from the manager, so changing its field is enough to change the
        // controller's answer.
        manager_.sewing = true;
        EXPECT_TRUE(controller().isSewingModeActive());
        // A shortcut to the object held by the chain controller, so both ways must lead to the
        // same instance.
        EXPECT_EQ(controller().getItsCSwcFunctionChainSecuring(),
                  controller().getItsCSwcFunctionChainController()->getFunctionChainSecuring());
        controller().setTestPin1(true);  // no pin configured: nothing happens
        // Undoes the registration that exists once the controller is constructed, as the first
        // test checks.
        controller().unregisterImmediatelyBeforeStart();
        EXPECT_FALSE(controller().isRegisteredForImmediatelyBeforeStart());
    });
}

}  // namespace swc_tests
