// The securing and the back-kick function chains driven through their receive
// operations on a sewing thread, against a recording controller and pattern
// processor; the LED and system-mode requests are received on a panel thread.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kici/cmsgkicactivateled.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "swc/cinoperation.h"
#include "swc/cswcfunctionchaincontroller.h"
#include "swc/cswcfunctionchainfootcontrollerbackkick.h"
#include "swc/cswcfunctionchainsecuring.h"
#include "swc/ccontrolinputcb.h"
#include "swc/cstateoutputcb.h"
#include "swc/cswcoperations.h"
#include "swc/cswchelper.h"
#include "swc/swctrace.h"
#include "uspi/cuspelementposition.h"
#include "nullprocessor.h"
#include "nullsewingcontroller.h"

namespace swc_tests {

namespace {

// Id of the control link under which the securing shows in the processor log: the securing chain
// sets it to true when it opens and writes the saved value back when it closes.
constexpr int32_t kChainSecuringLink = 56;

// Renders the TEMP value for the logs. Booleans become words and other values numbers, so a bool
// link and a whole-number link stay apart: "set 56=true" against "set 107=1". A parameter without
// a value reads "none" and is not dereferenced.
std::string chainValue(const PARI::CParameter& parameter) {
    if (parameter.isValueNull(PARI::CParameter::TEMP, true)) return "none";
    const PARI::CVariant* value = parameter.getValue(PARI::CParameter::TEMP, true);
    if (value->isBool()) return value->asBool() ? "true" : "false";
    return std::to_string(value->asLong());
}

// Records what the chains ask of the sewing controller.
class ChainController : public NullSewingController {
public:
    void sendParameterChanged(ParameterPtr p) override {
        log.add("changed " + std::to_string(p->getId()) + "=" + chainValue(*p));
    }
    // The answer is fixed, but the query is logged because both chains ask it while closing. In
    // the expected lists it therefore marks the start of a close.
    bool isTemporaryBreakActive() override {
        log.add("isTemporaryBreakActive");
        return false;
    }
    // This query and the next leave no log entry, so the expected call lists stay free of them;
    // tests steer the chains through the two flags instead.
    bool isMultiPatternMoveActive() override { return multiPatternMove; }
    bool isSewingModeActive() override { return sewingMode; }
    void forceProcessTrigger() override { log.add("forceProcessTrigger"); }
    void updateCurrentStitch(int32_t stitch, bool immediately) override {
        log.add("updateCurrentStitch " + std::to_string(stitch) + (immediately ? " true" : " false"));
    }
    void enableDqpInsertSecuringStitches(bool enable) override { log.add(enable ? "dqp on" : "dqp off"); }
    // Any flag pair other than two trues is logged as " ?", so an expectation of "true true" fails
    // on a wrong flag without a separate check.
    void insertSecuringStitches(ParameterPtr p, bool a, bool b) override {
        log.add("insertSecuringStitches " + chainValue(*p) + (a && b ? " true true" : " ?"));
    }
    void startFading() override { log.add("startFading"); }
    // Hands out whatever processor the helper holds at the moment, which is the fixture's double
    // between SetUp and TearDown and null afterwards.
    USPI::IUniversalSewingProcessor* getItsIUniversalSewingProcessor() override { return SWC::CSwcHelper::getUsp(); }
    SWC::CSwcFunctionChainSecuring* getItsCSwcFunctionChainSecuring() override { return securing; }
    SWC::CSwcFunctionChainFootControllerBackKick* getItsCSwcFunctionChainFootControllerBackKick() override {
        return backKick;
    }

    bool multiPatternMove = false;
    bool sewingMode = false;
    // Both pointers are borrowed from the chain controller. SetUp fills them before the behavior
    // starts, and they must not be used once TearDown has reset the chains.
    SWC::CSwcFunctionChainSecuring* securing = nullptr;
    SWC::CSwcFunctionChainFootControllerBackKick* backKick = nullptr;
    msgitest::Log<std::string> log;
};

// A processor whose control inputs are set per pattern; records the links set
// ("set id=value @pattern", -1 for the current position) and the rewinds.
class ChainProcessor : public NullProcessor {
public:
    // A negative pattern stands for the current one: with current at 1, asking for (56, -1) looks
    // up {56, 1}. A missing entry gives a null pointer, while an entry with an empty optional
    // gives a parameter without a value. The parameter is built anew on each call, so changing it
    // leaves the map untouched.
    ParameterPtr getControlInputParameter(int32_t id, int32_t pattern, int32_t, int32_t) override {
        if (pattern < 0) pattern = current;
        auto it = inputs.find({id, pattern});
        if (it == inputs.end()) return {};
        return ParameterPtr(
            new PARI::CParameter(static_cast<uint16_t>(id), it->second ? new PARI::CVariant(*it->second) : nullptr));
    }
    // Whole-number counts are looked up before the boolean outputs, so an id present in both maps
    // answers with its count. The position arguments are ignored.
    ParameterPtr getStateOutputParameter(int32_t id, int32_t, int32_t, int32_t) override {
        if (auto count = counts.find(id); count != counts.end())
            return ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(count->second)));
        auto it = outputs.find(id);
        if (it == outputs.end()) return {};
        return ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(it->second)));
    }
    bool setControlLinkValue(ParameterPtr p, const USPI::CUspElementPosition* position, bool, bool, bool,
                             bool) override {
        // A null position and an unset one are logged alike as -1, so "@-1" means that the chain
        // named no pattern and left the choice to the current position.
        const int32_t at = position == nullptr || position->isUnset() ? -1 : position->pattern;
        // The link is logged before the answer is given, so a refused link shows up as well. The
        // value is not stored in inputs: a later read still answers what the test put there.
        log.add("set " + std::to_string(p->getId()) + "=" + chainValue(*p) + " @" + std::to_string(at));
        return acceptLinks;
    }
    // Only the pattern is ever known here; segment and action stay at -1.
    void getIteratorPosition(int32_t& pattern, int32_t& segment, int32_t& action) override {
        pattern = current;
        segment = action = -1;
    }
    // This text ends up in the trace of a refused start, which is why the tests look for "===>
    // Pattern 1".
    void getElementDescription(std::string& text, int32_t, int32_t, int32_t) override {
        text = "Pattern " + std::to_string(current);
    }
    bool selectPosition(int32_t pattern, int32_t, int32_t, bool) override {
        log.add("rewind " + std::to_string(pattern));
        return true;
    }
    // Decides how the securing chain opens: true leads to link 56 being set to true, false to link
    // 107 being set to 1.
    bool overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() override { return securingData; }
    // Reports success and fills in the last pattern of the group alone; the other two outputs keep
    // what the caller passed in.
    bool findPrecedingPatternType(int32_t&, int32_t& last, int32_t&) override {
        last = groupEnd;
        return true;
    }

    // (id, pattern) -> the input's value; an empty value is an input without one.
    std::map<std::pair<int32_t, int32_t>, std::optional<bool>> inputs;
    std::map<int32_t, bool> outputs;    // state outputs at the current position
    std::map<int32_t, int32_t> counts;  // state outputs of whole numbers
    int32_t current = 1;
    int32_t groupEnd = 1;
    bool securingData = true;
    bool acceptLinks = true;
    msgitest::Log<std::string> log;
};

// Stands in for the key panel and the machine controller.
class ChainPanel : public KICI::CMsgKICActivateLED::CMsgKICActivateLEDReceiver,
                   public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver {
public:
    // LED and mode requests share one log, so their order relative to each other can be checked,
    // such as "mode 0,151" before "led 2 off".
    void onMsgKICActivateLED(const KICI::CMsgKICActivateLED& m) override {
        log.add("led " + std::to_string(m.getLEDID()) + (m.getActivate() ? " on" : " off"));
    }
    void onMsgMACChangeSystemMode(const MACI::CMsgMACChangeSystemMode& m) override {
        log.add("mode " + std::to_string(m.getRunMode()) + "," + std::to_string(m.getSubMode()));
    }
    msgitest::Log<std::string> log;
};

// Builds both chains on a sewing thread and receives their requests on a panel thread. A test
// performs one step through onSewing, which drains the threads, and then reads states and logs
// from the test thread.
class FunctionChainFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        SWC::trace.source().setThreshold(TCSI::TL_INFO);
        // The processor is installed before the chains are built and taken out after they are
        // gone, since it is reached through the helper's global pointer.
        SWC::CSwcHelper::setUsp(&processor);
        sewing = threads.thread("SWC", 25);
        panelThread = threads.thread("KIC", 25);
        // The panel has to exist before the chains start. Entering idle already sends an LED
        // request, which would otherwise find no receiver.
        threads.runOn(panelThread, [this] { panel = std::make_unique<ChainPanel>(); });
        threads.runOn(sewing, [this] {
            // The order matters: the controller double needs its chain pointers before the
            // behavior starts, and the operations are handed to the chains only after the start.
            chains = std::make_unique<SWC::CSwcFunctionChainController>(&controller, sewing);
            controller.securing = chains->getFunctionChainSecuring();
            controller.backKick = chains->getFunctionChainFootControllerBackKick();
            operations = std::make_unique<SWC::CSwcOperations>(&controller);
            started = chains->startBehavior();
            chains->setOperations(operations.get());
        });
        // Lets the requests of the start arrive now, so that they cannot slip into the record of
        // the first step.
        threads.drain();
    }
    void TearDown() override {
        // The operations and the chains are destroyed on the thread they were built on, and while
        // the controller and processor doubles they work with still exist.
        threads.runOn(sewing, [this] {
            operations.reset();
            chains.reset();
        });
        threads.runOn(panelThread, [this] { panel.reset(); });
        threads.drain();
        // The processor is a member of the fixture and dies with it, so the global pointer must
        // not outlast the test.
        SWC::CSwcHelper::setUsp(nullptr);
        SWC::trace.source().resetThreshold();
    }

    SWC::CSwcFunctionChainSecuring& securing() { return *chains->getFunctionChainSecuring(); }
    SWC::CSwcFunctionChainFootControllerBackKick& backKick() {
        return *chains->getFunctionChainFootControllerBackKick();
    }

    // Runs fn on the sewing thread and lets every thread finish what follows.
    template <class F>
    void onSewing(F fn) {
        threads.runOn(sewing, fn);
        threads.drain();
    }
    // Publishes a setting and waits for its delivery. In these tests 297 and 298 are the cut and
    // the lift of the securing chain, 623 and 624 those of the back-kick chain, and 620 is the
    // back-kick chain's securing mode.
    void publish(int32_t id, PARI::CVariant* value) {
        threads.runOn(panelThread, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
        });
        threads.drain();
    }
    // The run mode published last comes back as the first number of a chain's mode request: after
    // (0, 1) a cut is requested as "mode 0,151".
    void publishMode(int32_t runMode, int32_t subMode) {
        threads.runOn(panelThread, [&] {
            MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender sender;
            sender.send(runMode, subMode);
        });
        threads.drain();
    }
    // Forgets what was recorded so far.
    void clearLogs() {
        // The logs are not erased; their present sizes become the starting points for later reads.
        // Call this after a drained step, or late entries of that step count towards the next one.
        controllerMark = controller.log.size();
        processorMark = processor.log.size();
        panelMark = panel->log.size();
    }
    // Copies the log and returns the entries from the mark on. The mark must not exceed the log's
    // size, which holds because marks are taken from the same log and the fixture never shortens
    // it.
    static std::vector<std::string> since(const msgitest::Log<std::string>& log, size_t mark) {
        std::vector<std::string> all = log.values();
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
    }
    std::vector<std::string> controllerCalls() const { return since(controller.log, controllerMark); }
    std::vector<std::string> processorCalls() const { return since(processor.log, processorMark); }
    std::vector<std::string> panelCalls() const { return since(panel->log, panelMark); }

    // Declared first and so destroyed last, after the doubles below. The objects that live on
    // these threads have already been reset by TearDown.
    msgitest::Threads threads;
    OMThread* sewing = nullptr;
    OMThread* panelThread = nullptr;
    // The two doubles are declared before the chains and operations that refer to them, so they
    // also outlive them on destruction.
    ChainController controller;
    ChainProcessor processor;
    std::unique_ptr<ChainPanel> panel;
    std::unique_ptr<SWC::CSwcFunctionChainController> chains;
    std::unique_ptr<SWC::CSwcOperations> operations;
    bool started = false;
    // The marks start at zero, so a test that reads before its first clearLogs also sees the
    // entries recorded during SetUp.
    size_t controllerMark = 0;
    size_t processorMark = 0;
    size_t panelMark = 0;
};

using Strings = std::vector<std::string>;

}  // namespace

using SwcFunctionChainSecuringTest = FunctionChainFixture;

// Does not clear the logs, because the request under test is sent during SetUp. The LED id is
// still 0 since no prime has supplied one.
TEST_F(SwcFunctionChainSecuringTest, StartsIdleWithTheLedOfIdZeroSwitchedOff) {
    EXPECT_TRUE(started);
    EXPECT_STREQ(securing().getStateName(), "idle");
    EXPECT_TRUE(securing().isIdle());
    EXPECT_FALSE(securing().isTriggerPending());
    EXPECT_EQ(panelCalls(), (Strings{"led 0 off"}));
}

TEST_F(SwcFunctionChainSecuringTest, PrimedAndStartedItSecuresAndWaitsForTheThreeConfirmationsInOrder) {
    // Gives pattern 1 the link with the value false, so the later restore to false can be told
    // from the true that the chain sets on opening.
    processor.inputs[{kChainSecuringLink, 1}] = false;
    clearLogs();
    // The argument of the prime is the id of the LED that is lit while the chain is busy and
    // switched off when it returns to idle.
    onSewing([&] { securing().receiveEvSWCPrimeFunctionChain(2); });
    EXPECT_STREQ(securing().getStateName(), "triggerPending");
    EXPECT_TRUE(securing().isTriggerPending());
    EXPECT_FALSE(securing().isIdle());
    EXPECT_EQ(panelCalls(), (Strings{"led 2 on"}));

    testsupport::TraceCapture capture;
    onSewing([&] { securing().receiveEvSwcStartFunctionChainSecuring(-1); });
    EXPECT_STREQ(securing().getStateName(), "runningSWCPart");
    EXPECT_FALSE(securing().isTriggerPending());
    EXPECT_TRUE(capture.contains(" /-/ CSwcFunctionChainSecuring::receiveEvSwcStartFunctionChainSecuring()"));
    // The trace names the source state idle although the chain was in triggerPending; the waiting
    // for the trigger is not a state of its own in this message.
    EXPECT_TRUE(capture.contains("CSwcFunctionChainSecuring: transition   idle --> working"));
    // The link found at the current pattern is remembered and set, then the chain marks itself active.
    EXPECT_EQ(processorCalls(), (Strings{"set 56=true @1", "set 499=true @1"}));

    // Confirmations that come early are dropped.
    onSewing([&] {
        securing().receiveEvSwcFunctionChainStopPositionReached();
        securing().receivEevSwcFunctionChainMachineStopped();
    });
    EXPECT_STREQ(securing().getStateName(), "runningSWCPart");
    // Each confirmation moves the chain one state on: the controller's part leads to
    // finishPending, the stop position to stopPending and the machine stop to idle.
    onSewing([&] { securing().receiveEvSwcFunctionChainSecuringSWCPartFinished(); });
    EXPECT_STREQ(securing().getStateName(), "finishPending");
    // A machine stop ahead of the stop position is dropped and not remembered, so it has to be
    // sent again below before the chain closes.
    onSewing([&] { securing().receivEevSwcFunctionChainMachineStopped(); });
    EXPECT_STREQ(securing().getStateName(), "finishPending");
    onSewing([&] { securing().receiveEvSwcFunctionChainStopPositionReached(); });
    EXPECT_STREQ(securing().getStateName(), "stopPending");

    clearLogs();
    // With the pattern still at 1, the saved position and the current one would be equal, and the
    // restore and the rewind could not be told apart.
    processor.current = 3;  // sewing went on to another pattern meanwhile
    onSewing([&] { securing().receivEevSwcFunctionChainMachineStopped(); });
    EXPECT_STREQ(securing().getStateName(), "idle");
    EXPECT_TRUE(capture.contains("CSwcFunctionChainSecuring: transition   working --> idle"));
    EXPECT_EQ(panelCalls(), (Strings{"led 2 off"}));
    // The saved value goes back where it was found; the rewind takes the current pattern.
    EXPECT_EQ(processorCalls(), (Strings{"set 56=false @1", "rewind 3"}));
    EXPECT_EQ(controllerCalls(),
              (Strings{"isTemporaryBreakActive", "forceProcessTrigger", "updateCurrentStitch -1 true"}));
}

TEST_F(SwcFunctionChainSecuringTest, WithRepeatsLeftTheKeyPrimesAndTheLastRepeatStartsIt) {
    // The key is ignored outside the sewing mode, so without this flag the trigger below would
    // leave the chain idle.
    controller.sewingMode = true;
    processor.inputs[{kChainSecuringLink, 1}] = false;
    // Two repeats are left, so the key may only prime. With the value at 1 the chain would be let
    // go by the next notification of this output.
    processor.counts[26] = 2;  // SEW_PATTERN_REPEAT_REMAINDER
    clearLogs();
    onSewing([&] { operations->getInOpFunctionChainSecuring()->trigger(); });
    EXPECT_STREQ(securing().getStateName(), "triggerPending");
    EXPECT_EQ(panelCalls(), (Strings{"led 2 on"}));
    // Priming touches no link; links 56 and 499 are set when the chain actually starts.
    EXPECT_TRUE(processorCalls().empty());

    // A remainder still above 1 leaves it waiting; in a multi-pattern move the
    // combination's remainder counts instead of the pattern's.
    onSewing([&] { operations->notifySOChangeValue(26); });
    EXPECT_STREQ(securing().getStateName(), "triggerPending");
    controller.multiPatternMove = true;
    processor.counts[25] = 3;  // SEW_COMBINATION_REPEAT_REMAINDER
    // The pattern's remainder is already at 1 here, so the combination's 3 is what keeps the chain
    // waiting.
    processor.counts[26] = 1;
    onSewing([&] { operations->notifySOChangeValue(26); });
    EXPECT_STREQ(securing().getStateName(), "triggerPending");

    // The same notification now reads the pattern's remainder again, which is 1, and the chain
    // starts.
    controller.multiPatternMove = false;
    onSewing([&] { operations->notifySOChangeValue(26); });
    EXPECT_STREQ(securing().getStateName(), "runningSWCPart");
    EXPECT_EQ(processorCalls(), (Strings{"set 56=true @1", "set 499=true @1"}));
}

TEST_F(SwcFunctionChainSecuringTest, OutsideTheSewingModeTheKeyDoesNothing) {
    // The link is present, so a missing link cannot be the reason why nothing happens; the sewing
    // mode is what is absent.
    processor.inputs[{kChainSecuringLink, 1}] = false;
    clearLogs();
    onSewing([&] { operations->getInOpFunctionChainSecuring()->trigger(); });
    EXPECT_STREQ(securing().getStateName(), "idle");
    EXPECT_TRUE(panelCalls().empty());
    EXPECT_TRUE(processorCalls().empty());
}

TEST_F(SwcFunctionChainSecuringTest, TheRestoredLinkIsAnnouncedWhenTheCurrentPositionCarriesIt) {
    // Pattern 1 is both the saved and the current pattern, so after the restore the controller is
    // told "changed 56=true". In the first test the current pattern 3 had no such link, and no
    // change was announced.
    processor.inputs[{kChainSecuringLink, 1}] = true;
    onSewing([&] { securing().receiveEvSWCPrimeFunctionChain(2); });
    onSewing([&] { securing().receiveEvSwcStartFunctionChainSecuring(0); });
    clearLogs();
    onSewing([&] { securing().receiveEvSwcCancelFunctionChainSecuring(); });
    EXPECT_STREQ(securing().getStateName(), "idle");
    EXPECT_EQ(processorCalls(), (Strings{"set 56=true @1"}));
    // A cancelled chain closes without the rewind, the forced trigger and the stitch update that
    // follow a regular finish.
    EXPECT_EQ(controllerCalls(), (Strings{"isTemporaryBreakActive", "changed 56=true"}));
    EXPECT_EQ(panelCalls(), (Strings{"led 2 off"}));
}

TEST_F(SwcFunctionChainSecuringTest, AStartWithoutPrimeIsRefusedAndClosesTheChain) {
    clearLogs();
    testsupport::TraceCapture capture;
    onSewing([&] { securing().receiveEvSwcStartFunctionChainSecuring(-1); });
    EXPECT_STREQ(securing().getStateName(), "idle");
    EXPECT_TRUE(capture.contains("couldn't handle StartFunctionChainSecuring  ===> Pattern 1"));
    // Idle was left and entered again; the self-posted cancel found it idle.
    EXPECT_EQ(panelCalls(), (Strings{"led 0 on", "led 0 off"}));
    // Nothing was saved because the chain never opened, so the link is written as false at the
    // current position.
    EXPECT_EQ(processorCalls(), (Strings{"set 56=false @-1"}));
    EXPECT_EQ(controllerCalls(), (Strings{"isTemporaryBreakActive"}));
}

// The second start is not queued and does not restart the chain: the running one is closed and a
// new prime is needed.
TEST_F(SwcFunctionChainSecuringTest, ASecondStartWhileWorkingIsRefusedBackToIdle) {
    onSewing([&] { securing().receiveEvSWCPrimeFunctionChain(2); });
    onSewing([&] { securing().receiveEvSwcStartFunctionChainSecuring(-1); });
    testsupport::TraceCapture capture;
    onSewing([&] { securing().receiveEvSwcStartFunctionChainSecuring(-1); });
    EXPECT_STREQ(securing().getStateName(), "idle");
    EXPECT_TRUE(capture.contains("couldn't handle StartFunctionChainSecuring"));
}

TEST_F(SwcFunctionChainSecuringTest, CancelWhileTheTriggerIsPendingOnlyCloses) {
    // With the cut switched on, a regular finish would send a mode request; its absence below
    // shows that a cancel is not taken for a finish.
    publish(297, new PARI::CVariant(true));
    onSewing([&] { securing().receiveEvSWCPrimeFunctionChain(2); });
    clearLogs();
    onSewing([&] { securing().receiveEvSwcCancelFunctionChainSecuring(); });
    EXPECT_STREQ(securing().getStateName(), "idle");
    EXPECT_EQ(controllerCalls(), (Strings{"isTemporaryBreakActive"}));
    EXPECT_EQ(processorCalls(), (Strings{"set 56=false @-1"}));
    EXPECT_EQ(panelCalls(), (Strings{"led 2 off"}));  // no system-mode request
}

TEST_F(SwcFunctionChainSecuringTest, RepeatedPostsCollapseIntoTheFirstAndKeepItsArgument) {
    clearLogs();
    // Both primes are posted within one call on the sewing thread, so the second finds the first
    // still waiting. The first argument wins and LED 5 is never lit.
    onSewing([&] {
        securing().receiveEvSWCPrimeFunctionChain(2);
        securing().receiveEvSWCPrimeFunctionChain(5);
    });
    EXPECT_EQ(panelCalls(), (Strings{"led 2 on"}));
}

TEST_F(SwcFunctionChainSecuringTest, WithoutTheSecuringLinkOnAnyPatternItWarnsAndUsesTheCurrentPosition) {
    // No pattern has the link, so the search from 2 downwards ends empty. Link 56 is then left
    // alone, but the chain still marks itself active, with 499 at the unset position.
    processor.current = 2;
    testsupport::TraceCapture capture;
    onSewing([&] { securing().receiveEvSWCPrimeFunctionChain(2); });
    clearLogs();
    onSewing([&] { securing().receiveEvSwcStartFunctionChainSecuring(-1); });
    EXPECT_TRUE(
        capture.contains("CSwcFunctionChainSecuring::openFunctionChain()  --->  could not securing stitches - "
                         "no controlLink available on this pattern"));
    EXPECT_EQ(processorCalls(), (Strings{"set 499=true @-1"}));
}

TEST_F(SwcFunctionChainSecuringTest, TheSearchGoesBackToTheNearestPatternThatCarriesTheLink) {
    // The search finds nothing at 3 and 2 and stops at 1, although pattern 0 carries the link too.
    // Both the set and the active mark then go to pattern 1.
    processor.current = 3;
    processor.inputs[{kChainSecuringLink, 1}] = false;
    processor.inputs[{kChainSecuringLink, 0}] = true;
    onSewing([&] { securing().receiveEvSWCPrimeFunctionChain(2); });
    clearLogs();
    onSewing([&] { securing().receiveEvSwcStartFunctionChainSecuring(-1); });
    EXPECT_EQ(processorCalls(), (Strings{"set 56=true @1", "set 499=true @1"}));
}

TEST_F(SwcFunctionChainSecuringTest, WithoutSecuringDataItBreaksAtTheEndOfThePattern) {
    processor.securingData = false;
    // The processor refuses the links, which is only traced: the chain goes on and still sets 499.
    processor.acceptLinks = false;
    onSewing([&] { securing().receiveEvSWCPrimeFunctionChain(2); });
    clearLogs();
    testsupport::TraceCapture capture;
    onSewing([&] { securing().receiveEvSwcStartFunctionChainSecuring(-1); });
    EXPECT_EQ(processorCalls(), (Strings{"set 107=1 @-1", "set 499=true @1"}));
    EXPECT_TRUE(
        capture.contains("CSwcFunctionChainSecuring::openFunctionChain()  ---> setControlLinkValue( "
                         "SEW_PATTERN_TEMPORARY_BREAK_AT_END ) failed  ControlLink returns false"));
}

TEST_F(SwcFunctionChainSecuringTest, InAMultiPatternMoveItSecuresTheGroupsLastPatternAndDoesNotRewind) {
    controller.multiPatternMove = true;
    // The current pattern stays 1, so "@4" can only come from the group's last pattern.
    processor.groupEnd = 4;
    processor.inputs[{kChainSecuringLink, 4}] = false;
    onSewing([&] { securing().receiveEvSWCPrimeFunctionChain(2); });
    clearLogs();
    onSewing([&] { securing().receiveEvSwcStartFunctionChainSecuring(-1); });
    EXPECT_EQ(processorCalls(), (Strings{"set 56=true @4", "set 499=true @4"}));
    onSewing([&] { securing().receiveEvSwcFunctionChainSecuringSWCPartFinished(); });
    onSewing([&] { securing().receiveEvSwcFunctionChainStopPositionReached(); });
    clearLogs();
    onSewing([&] { securing().receivEevSwcFunctionChainMachineStopped(); });
    EXPECT_EQ(processorCalls(), (Strings{"set 56=false @4"}));
    // Without the rewind the forced trigger is missing as well, while the stitch update remains.
    EXPECT_EQ(controllerCalls(), (Strings{"isTemporaryBreakActive", "updateCurrentStitch -1 true"}));
}

TEST_F(SwcFunctionChainSecuringTest, AFinishedChainAsksForTheCutAndLiftTheUserSet) {
    // One row of settings with the panel's answer. An empty optional means that the value is not
    // published at all, which differs from publishing false.
    struct Case {
        std::optional<bool> cut;
        std::optional<bool> raise;
        std::optional<std::pair<int32_t, int32_t>> mode;  // the last published system mode
        Strings expected;
    };
    // The second number of the request tells what is wanted: 151 for the cut, 154 for the lift,
    // 152 for both, and no request for neither. The first is the run mode published last, or 9
    // when there is none, as in the last row.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::pair{0, 1}, {"led 2 off"}},
        {false, false, std::pair{0, 1}, {"led 2 off"}},
        {true, false, std::pair{0, 1}, {"mode 0,151", "led 2 off"}},
        {false, true, std::pair{0, 1}, {"mode 0,154", "led 2 off"}},
        {true, true, std::pair{0, 1}, {"mode 0,152", "led 2 off"}},
        {true, true, std::nullopt, {"mode 9,152", "led 2 off"}},
    };
    for (const Case& c : cases) {
        // Published values outlast a round. Without these resets the last row would still see the
        // system mode of the row before and ask for "mode 0,152" instead of "mode 9,152".
        PARI::CMsgPARParameterChanged::channel().resetForTest();
        MACI::CMsgMACSystemModeChanged::channel().resetForTest();
        if (c.cut) publish(297, new PARI::CVariant(*c.cut));
        if (c.raise) publish(298, new PARI::CVariant(*c.raise));
        if (c.mode) publishMode(c.mode->first, c.mode->second);
        onSewing([&] { securing().receiveEvSWCPrimeFunctionChain(2); });
        onSewing([&] { securing().receiveEvSwcStartFunctionChainSecuring(-1); });
        onSewing([&] { securing().receiveEvSwcFunctionChainSecuringSWCPartFinished(); });
        onSewing([&] { securing().receiveEvSwcFunctionChainStopPositionReached(); });
        // Cuts off what opening the chain recorded, so the comparison covers the closing requests
        // alone: the mode request first, then the LED.
        clearLogs();
        onSewing([&] { securing().receivEevSwcFunctionChainMachineStopped(); });
        EXPECT_EQ(panelCalls(), c.expected);
    }
}

using SwcFunctionChainBackKickTest = FunctionChainFixture;

TEST_F(SwcFunctionChainBackKickTest, WithoutASecuringModeTheStartFinishesAtOnce) {
    // SEW_SECURING_STITCH_MODE_ON_FOOT_CONTROLLER_BACKWARDS without a value, then 0.
    for (bool published : {false, true}) {
        PARI::CMsgPARParameterChanged::channel().resetForTest();
        if (published) publish(620, new PARI::CVariant(int32_t{0}));
        // The cut is switched on so that the immediate finish becomes visible as a mode request.
        publish(623, new PARI::CVariant(true));
        clearLogs();
        testsupport::TraceCapture capture;
        // Unlike the securing chain, this one starts without a prime.
        onSewing([&] { backKick().receiveEvSwcStartFunctionChainFootControllerBackKick(3); });
        EXPECT_STREQ(backKick().getStateName(), "idle");
        EXPECT_TRUE(capture.contains("CSwcFunctionChainFootControllerBackKick: transition 1  idle --> working"));
        // The switch goes off at the start and on again as the last step of the close, so it
        // encloses the whole run even when the chain finishes at once.
        EXPECT_EQ(controllerCalls(), (Strings{"dqp off", "isTemporaryBreakActive", "dqp on"}));
        EXPECT_EQ(processorCalls(), (Strings{"set 56=false @-1"}));
        EXPECT_EQ(panelCalls(), (Strings{"mode 9,151"}));
    }
}

TEST_F(SwcFunctionChainBackKickTest, WithASecuringModeItFadesAndWaitsForTheStop) {
    // The mode 2 is handed on as the value of the parameter for insertSecuringStitches, hence the
    // "2" in the expected call.
    publish(620, new PARI::CVariant(int32_t{2}));
    publish(624, new PARI::CVariant(true));
    publishMode(0, 1);
    processor.inputs[{kChainSecuringLink, 1}] = true;
    clearLogs();
    testsupport::TraceCapture capture;
    onSewing([&] { backKick().receiveEvSwcStartFunctionChainFootControllerBackKick(1); });
    // The part of the controller is declared finished at once.
    EXPECT_STREQ(backKick().getStateName(), "finishPending");
    EXPECT_EQ(controllerCalls(), (Strings{"insertSecuringStitches 2 true true", "dqp off", "startFading"}));
    const std::string text = capture.text();
    const size_t enter = text.find(" enter   runningSWCPart");
    const size_t exit = text.find(" exit    runningSWCPart");
    const size_t finish = text.find(" enter   finishPending");
    // These must stop the test: npos is the largest size_t, so with a missing finish entry the
    // comparison of exit and finish would pass wrongly.
    ASSERT_NE(enter, std::string::npos);
    ASSERT_NE(exit, std::string::npos);
    ASSERT_NE(finish, std::string::npos);
    EXPECT_LT(enter, exit);
    EXPECT_LT(exit, finish);

    onSewing([&] { backKick().receivEevSwcFunctionChainMachineStopped(); });
    EXPECT_STREQ(backKick().getStateName(), "finishPending");
    onSewing([&] { backKick().receiveEvSwcFunctionChainFootControllerBackKickStopPositionReached(); });
    EXPECT_STREQ(backKick().getStateName(), "stopPending");
    clearLogs();
    onSewing([&] { backKick().receivEevSwcFunctionChainMachineStopped(); });
    EXPECT_STREQ(backKick().getStateName(), "idle");
    EXPECT_TRUE(capture.contains("CSwcFunctionChainFootControllerBackKick: transition 2  working --> idle"));
    EXPECT_EQ(panelCalls(), (Strings{"mode 0,154"}));
    EXPECT_EQ(processorCalls(), (Strings{"set 56=false @-1"}));
    // No rewind, no trigger, no stitch update.
    EXPECT_EQ(controllerCalls(), (Strings{"isTemporaryBreakActive", "changed 56=true", "dqp on"}));
}

TEST_F(SwcFunctionChainBackKickTest, CancelOrASecondStartWhileWorkingOnlyCloses) {
    publish(620, new PARI::CVariant(int32_t{1}));
    // Cut and lift are both switched on, so an empty panel log proves that this way of closing
    // asks for neither.
    publish(623, new PARI::CVariant(true));
    publish(624, new PARI::CVariant(true));
    for (bool secondStart : {false, true}) {
        onSewing([&] { backKick().receiveEvSwcStartFunctionChainFootControllerBackKick(1); });
        // Both rounds need a working chain; the second can start again because the first has
        // returned to idle and the published settings still apply.
        ASSERT_STREQ(backKick().getStateName(), "finishPending");
        clearLogs();
        testsupport::TraceCapture capture;
        onSewing([&] {
            if (secondStart) {
                backKick().receiveEvSwcStartFunctionChainFootControllerBackKick(1);
            } else {
                backKick().receiveEvSwcCancelFunctionChainFootControllerBackKick();
            }
        });
        EXPECT_STREQ(backKick().getStateName(), "idle");
        // The two ways leave different traces: a refused second start reports that it couldn't be
        // handled, while a cancel reports transition 3.
        EXPECT_EQ(capture.contains("couldn't handle StartFunctionChainFootControllerBackKick  ===> Pattern 1"),
                  secondStart);
        EXPECT_EQ(capture.contains("CSwcFunctionChainFootControllerBackKick: transition 3  working --> idle"),
                  !secondStart);
        EXPECT_EQ(controllerCalls(), (Strings{"isTemporaryBreakActive", "dqp on"}));
        EXPECT_EQ(processorCalls(), (Strings{"set 56=false @-1"}));
        EXPECT_TRUE(panelCalls().empty());  // no cut or lift
    }
}

TEST_F(SwcFunctionChainBackKickTest, TheCutAndLiftFollowTheFootControllerSettings) {
    publish(297, new PARI::CVariant(true));  // the securing chain's settings play no part
    publish(623, new PARI::CVariant(true));
    publish(624, new PARI::CVariant(true));
    publishMode(0, 1);
    clearLogs();
    // No securing mode is published, so the start alone runs through to the finish. Following
    // setting 297 would give 151 for the cut; 152 shows that 623 and 624 decide.
    onSewing([&] { backKick().receiveEvSwcStartFunctionChainFootControllerBackKick(1); });
    EXPECT_EQ(panelCalls(), (Strings{"mode 0,152"}));
}

using SwcFunctionChainControllerTest = FunctionChainFixture;

TEST_F(SwcFunctionChainControllerTest, StopPositionAndStopReachBothChains) {
    // A mode other than 0 keeps the back-kick chain waiting in finishPending instead of finishing
    // at once.
    publish(620, new PARI::CVariant(int32_t{1}));
    onSewing([&] {
        securing().receiveEvSWCPrimeFunctionChain(2);
        backKick().receiveEvSwcStartFunctionChainFootControllerBackKick(1);
    });
    onSewing([&] { securing().receiveEvSwcStartFunctionChainSecuring(-1); });
    // Only the securing chain needs this confirmation; the back-kick chain has declared its own
    // part finished at the start.
    onSewing([&] { securing().receiveEvSwcFunctionChainSecuringSWCPartFinished(); });
    ASSERT_STREQ(securing().getStateName(), "finishPending");
    ASSERT_STREQ(backKick().getStateName(), "finishPending");
    // One notification moves both chains from finishPending to stopPending, and the machine stop
    // below then closes both.
    onSewing([&] { chains->notifyStopPositionReached(); });
    EXPECT_STREQ(securing().getStateName(), "stopPending");
    EXPECT_STREQ(backKick().getStateName(), "stopPending");
    onSewing([&] { chains->notifyMachineStopped(); });
    EXPECT_STREQ(securing().getStateName(), "idle");
    EXPECT_STREQ(backKick().getStateName(), "idle");
}

TEST_F(SwcFunctionChainControllerTest, DisablingCancelsBothChainsAndStopsTheSecuringKeyObservingItsLink) {
    publish(620, new PARI::CVariant(int32_t{1}));
    // Brings the chains into different states, one waiting for its trigger and one already
    // working, so the disabling has to cancel from either.
    onSewing([&] {
        securing().receiveEvSWCPrimeFunctionChain(2);
        backKick().receiveEvSwcStartFunctionChainFootControllerBackKick(1);
    });
    ASSERT_STREQ(securing().getStateName(), "triggerPending");
    ASSERT_STREQ(backKick().getStateName(), "finishPending");
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    onSewing([&] { chains->disableFunctionChains(); });
    EXPECT_STREQ(securing().getStateName(), "idle");
    EXPECT_STREQ(backKick().getStateName(), "idle");
    EXPECT_FALSE(capture.contains("could NOT disable \"FunctionChainSecuring\""));
    // The key's operation observes the link no longer: a second disable is refused.
    onSewing([&] { chains->disableFunctionChains(); });
    EXPECT_TRUE(capture.contains("could NOT disable \"FunctionChainSecuring\""));
}

TEST_F(SwcFunctionChainControllerTest, TheObserversHandControlInputsAndStateOutputsToTheirOwnHandlers) {
    // A control input and a state output of one id, with different values.
    processor.inputs[{111, 1}] = true;
    // The opposite values reveal which store a handler read: true comes from the control input and
    // false from the state output.
    processor.outputs[111] = false;
    SWC::CControlInputCB controlInputs;
    SWC::CStateOutputCB stateOutputs;
    clearLogs();
    onSewing([&] {
        controlInputs.notifyChangeValue(111);  // no operations yet: nothing
        controlInputs.setOperations(operations.get());
        stateOutputs.setOperations(operations.get());
        controlInputs.notifyChangeValue(111);
        stateOutputs.notifyChangeValue(111);
        stateOutputs.notifyExitScope(111);
    });
    // The call before setOperations leaves no entry. Leaving the scope announces the id without a
    // value, so it reads "none" although the processor still holds false for it.
    EXPECT_EQ(controllerCalls(), (Strings{"changed 111=true", "changed 111=false", "changed 111=none"}));
}

}  // namespace swc_tests
