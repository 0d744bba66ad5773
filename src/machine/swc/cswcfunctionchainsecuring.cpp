/*
 * Drives a securing run through a statechart, from priming to the final rewind. The receive
 * operations turn calls into events and drop one whose class is still outstanding; the chart's
 * transitions then call the private steps that do the work. openFunctionChain remembers the
 * securing value it overwrites together with its pattern, and closeFunctionChain writes that pair
 * back. A normal finish requests cut and lift, restores the link and rewinds, while a cancel goes
 * no further than restoring. The LED and the idle and pending flags hang on state entry and exit,
 * so they follow the chart whichever transition is taken.
 */
#include "swc/cswcfunctionchainsecuring.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"
#include "symi/erunmodes.h"
#include "uspi/cuspelementposition.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

using SecuringParameterPtr = ISewingController::ParameterPtr;

// A control input that is present and carries a value.
bool securingHasValue(const SecuringParameterPtr& parameter) {
    // The handle is tested first because the value test dereferences it.
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

// The current value of a machine parameter as a flag; false without one.
bool securingCurrentFlag(int32_t id) {
    // Reads the last published parameter instead of a processor link, so it needs no processor.
    MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull() || parameter->isValueNull(PARI::CParameter::TEMP, true)) return false;
    return parameter->getValue(PARI::CParameter::TEMP, true)->asBool();
}

// Sets a control link at the pattern (segment and action not given; a
// negative pattern is the processor's current position).
bool securingSetLink(USPI::IUniversalSewingProcessor& usp, int32_t id, PARI::CVariant* value, int32_t pattern) {
    // Segment and action keep the defaults of the position type. Callers pass a freshly allocated
    // variant and do not touch it afterwards.
    USPI::CUspElementPosition position;
    position.pattern = pattern;
    SecuringParameterPtr parameter(new PARI::CParameter(static_cast<uint16_t>(id), value));
    return usp.setControlLinkValue(parameter, &position, true, true, false, true);
}

}  // namespace

// OMReactive is a virtual base, so this most derived constructor has to hand it the thread; the
// bases in between cannot do it.
CSwcFunctionChainSecuring::CSwcFunctionChainSecuring(ISewingController* controller, OMThread* thread)
    : OMReactive(thread), controller_(controller) {
    TQX_CHECK(controller_ != nullptr);
    using C = CSwcFunctionChainSecuring;
    auto main = chart_.orState("main");
    // Leaving idle lights the LED and entering it switches the LED off, so it stays lit through
    // triggerPending and working. The id is the one stored by the last accepted prime, and 0
    // before the first.
    auto idle = chart_.leaf("idle", main)
                    .entry([](C& o) {
                        o.switchLed(false);
                        o.idle_ = true;
                    })
                    .exit([](C& o) {
                        o.switchLed(true);
                        o.idle_ = false;
                    });
    auto triggerPending =
        chart_.leaf("triggerPending", main).entry([](C& o) { o.triggerPending_ = true; }).exit([](C& o) {
            o.triggerPending_ = false;
        });
    // The leaves form a fixed sequence, because each progress report has a transition from one
    // leaf only. A machine stop reported in finishPending, for example, moves nothing: the stop
    // position has to be reported first.
    auto working = chart_.orState("working", main);
    auto runningSWCPart = chart_.leaf("runningSWCPart", working);
    auto finishPending = chart_.leaf("finishPending", working);
    auto stopPending = chart_.leaf("stopPending", working);

    chart_.on<evSWCPrimeFunctionChain>(idle).to(triggerPending);
    chart_.on<evSwcStartFunctionChainSecuring>(triggerPending)
        .action([](C& o, evSwcStartFunctionChainSecuring& event) {
            trace(TCSI::TL_INFO, TCSI::TC_SLAVE, "CSwcFunctionChainSecuring: transition   idle --> working");
            o.openFunctionChain(event.value);
        })
        .to(working);
    chart_.on<evSwcCancelFunctionChainSecuring>(triggerPending).action(&C::closeFunctionChain).to(idle);
    chart_.on<evSwcFunctionChainSecuringSWCPartFinished>(runningSWCPart).to(finishPending);
    chart_.on<evSwcFunctionChainStopPositionReached>(finishPending).to(stopPending);
    chart_.on<evSwcFunctionChainMachineStopped>(stopPending)
        .action([](C& o) {
            trace(TCSI::TL_INFO, TCSI::TC_SLAVE, "CSwcFunctionChainSecuring: transition   working --> idle");
            o.finishFunctionChain();
        })
        .to(idle);
    // Placed on working so that one transition serves its three leaves. Unlike the finish, it
    // requests no cut or lift and does not rewind.
    chart_.on<evSwcCancelFunctionChainSecuring>(working)
        .action([](C& o) {
            trace(TCSI::TL_INFO, TCSI::TC_SLAVE, "CSwcFunctionChainSecuring: transition   working --> idle");
            o.closeFunctionChain();
        })
        .to(idle);
    // Placed on the outer state, this takes a start that triggerPending does not, such as one that
    // arrives unprimed in idle or during working.
    chart_.on<evSwcStartFunctionChainSecuring>(main).action(&C::refuseStart).to(main);
    setRootState(chart_.getRoot());
}

CSwcFunctionChainSecuring::~CSwcFunctionChainSecuring() {
    // Pending events must go before the object does, otherwise the thread could still deliver one
    // to a destroyed receiver.
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

bool CSwcFunctionChainSecuring::startBehavior() {
    if (CObservableReactive::startBehavior()) return true;
    trace(TCSI::TL_FATAL_ERROR, " CSwcFunctionChainSecuring::startBehavior() failed !!!");
    return false;
}

const char* CSwcFunctionChainSecuring::getStateName() const { return chart_.getCurrentStateName("not started"); }

template <class Event>
bool CSwcFunctionChainSecuring::mayPost(const char* name) {
    // Instances are counted per event class, so an outstanding cancel does not hold back a start.
    // A dropped event leaves no trace entry.
    if (nrOfInstances<Event>() != 0) return false;
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_PROCESSING, std::string(" /-/ CSwcFunctionChainSecuring::") + name + "()");
    }
    return true;
}

void CSwcFunctionChainSecuring::receiveEvSWCPrimeFunctionChain(int32_t ledId) {
    if (!mayPost<evSWCPrimeFunctionChain>("receiveEvSWCPrimeFunctionChain")) return;
    // Stored before posting, because leaving idle already reads the id and the chart may run on
    // another thread. Stored after the test, so that a dropped prime does not change it.
    ledId_ = ledId;
    post(new evSWCPrimeFunctionChain(ledId));
}

void CSwcFunctionChainSecuring::receiveEvSwcStartFunctionChainSecuring(int32_t patternIndex) {
    if (!mayPost<evSwcStartFunctionChainSecuring>("receiveEvSwcStartFunctionChainSecuring")) return;
    // Kept beside the event's own value because finishFunctionChain needs the index after the
    // start event has been consumed.
    startPatternIndex_ = patternIndex;
    post(new evSwcStartFunctionChainSecuring(patternIndex));
}

void CSwcFunctionChainSecuring::receiveEvSwcCancelFunctionChainSecuring() {
    if (!mayPost<evSwcCancelFunctionChainSecuring>("receiveEvSwcCancelFunctionChainSecuring")) return;
    post(new evSwcCancelFunctionChainSecuring());
}

void CSwcFunctionChainSecuring::receiveEvSwcFunctionChainSecuringSWCPartFinished() {
    if (!mayPost<evSwcFunctionChainSecuringSWCPartFinished>("receiveEvSwcFunctionChainSecuringSWCPartFinished")) {
        return;
    }
    post(new evSwcFunctionChainSecuringSWCPartFinished());
}

void CSwcFunctionChainSecuring::receiveEvSwcFunctionChainStopPositionReached() {
    if (!mayPost<evSwcFunctionChainStopPositionReached>("receiveEvSwcFunctionChainStopPositionReached")) return;
    post(new evSwcFunctionChainStopPositionReached());
}

void CSwcFunctionChainSecuring::receivEevSwcFunctionChainMachineStopped() {
    if (!mayPost<evSwcFunctionChainMachineStopped>("receivEevSwcFunctionChainMachineStopped")) return;
    post(new evSwcFunctionChainMachineStopped());
}

void CSwcFunctionChainSecuring::switchLed(bool on) {
    KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender::send(ledId_.load(), on);
}

// Works on the processor's current pattern even when an index is given; a given index only skips
// the multi-pattern lookup. With securing data the securing link is switched on, otherwise the
// temporary break is set. Without a processor nothing is set.
bool CSwcFunctionChainSecuring::openFunctionChain(int32_t patternIndex) {
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    if (usp == nullptr) return false;
    // The controller only forwards this to the processor and gives no answer.
    const bool withSecuringData = usp->overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd();
    int32_t pattern = CSwcHelper::getCurrentPatternIndex();
    if (patternIndex < 0 && controller_->isMultiPatternMoveActive()) {
        int32_t first = pattern;
        int32_t last = pattern;
        int32_t index = pattern;
        controller_->getItsIUniversalSewingProcessor()->findPrecedingPatternType(first, last, index);
        pattern = last;
    }
    if (withSecuringData) {
        // Walks back to the nearest pattern that has the securing link. With current pattern 4 and
        // the link on 2, it tries 4 and 3, stops at 2, and 2 becomes the saved index.
        while (usp->getControlInputParameter(kInsertSecuringStitches, pattern, -1, -1).isNull()) {
            --pattern;
            if (pattern < 0) {
                trace(TCSI::TL_WARNING,
                      "CSwcFunctionChainSecuring::openFunctionChain()  --->  could not securing stitches - no "
                      "controlLink available on this pattern");
                break;
            }
        }
        SecuringParameterPtr link = usp->getControlInputParameter(kInsertSecuringStitches, pattern, -1, -1);
        if (securingHasValue(link)) {
            // Value and pattern must be saved before the link is overwritten with true, since
            // closeFunctionChain restores from these two fields.
            savedSecuringValue_ = link->getValue(PARI::CParameter::TEMP, true)->asBool();
            savedPatternIndex_ = pattern;
            securingSetLink(*usp, kInsertSecuringStitches, new PARI::CVariant(true), pattern);
        }
    } else if (!securingSetLink(*usp, kPatternTemporaryBreakAtEnd, new PARI::CVariant(int32_t{1}), -1)) {
        if (trace.isEnabled(TCSI::TL_INFO)) {
            SecuringParameterPtr named(new PARI::CParameter(kPatternTemporaryBreakAtEnd));
            trace(TCSI::TL_INFO,
                  std::string("CSwcFunctionChainSecuring::openFunctionChain()  ---> setControlLinkValue( ") +
                      named->getName() + " ) failed  ControlLink returns false");
        }
    }
    securingSetLink(*usp, kFunctionChainIsActive, new PARI::CVariant(true), pattern);
    return withSecuringData;
}

void CSwcFunctionChainSecuring::closeFunctionChain() {
    controller_->isTemporaryBreakActive();
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    if (usp == nullptr) return;
    securingSetLink(*usp, kInsertSecuringStitches, new PARI::CVariant(savedSecuringValue_), savedPatternIndex_);
    // Read back after the write, so that the controller reports the value the processor now holds.
    SecuringParameterPtr restored = usp->getControlInputParameter(kInsertSecuringStitches, -1, -1, -1);
    if (securingHasValue(restored)) controller_->sendParameterChanged(restored);
}

void CSwcFunctionChainSecuring::requestCutAndRaise() {
    // Only the run mode of the last published mode is kept; the sub-mode is the request.
    int32_t runMode = SYMI::LAST_RUNMODE;
    // LAST_RUNMODE stays in place when no system mode has been published yet.
    if (auto last = MACI::CMsgMACSystemModeChanged::getLast()) runMode = last->first;
    const bool cut = securingCurrentFlag(kThreadCutterAfterSecuring);
    const bool raise = securingCurrentFlag(kPresserFootRaisingAfterSecuring);
    if (!cut && !raise) return;
    // Both flags give 152, the cut alone 151 and the lift alone 154; with neither, the method has
    // already returned.
    MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender::send(runMode, cut ? (raise ? 152 : 151) : 154);
}

void CSwcFunctionChainSecuring::finishFunctionChain() {
    requestCutAndRaise();
    closeFunctionChain();
    if (!controller_->isMultiPatternMoveActive()) {
        // A negative start index falls back to the current pattern, and to 0 if that is negative
        // too. Started with -1 while pattern 3 is current, the chain rewinds to 3. The processor
        // is tested before each helper call because those helpers are fatal without one.
        int32_t pattern = startPatternIndex_.load();
        if (pattern < 0 && CSwcHelper::getUsp() != nullptr) pattern = CSwcHelper::getCurrentPatternIndex();
        if (pattern < 0) pattern = 0;
        if (CSwcHelper::getUsp() != nullptr) CSwcHelper::rewind(pattern, -1, -1, false);
        controller_->forceProcessTrigger();
    }
    // Runs in the multi-pattern case as well, where the rewind and the forced trigger are skipped.
    controller_->updateCurrentStitch(-1, true);
}

void CSwcFunctionChainSecuring::refuseStart() {
    if (trace.isEnabled(TCSI::TL_ERROR)) {
        std::string description;
        // traceCurrentPosition is fatal without a processor, so the description stays empty in
        // that case.
        if (CSwcHelper::getUsp() != nullptr) CSwcHelper::traceCurrentPosition(description);
        trace(TCSI::TL_ERROR, "couldn't handle StartFunctionChainSecuring  ===> " + description);
    }
    receiveEvSwcCancelFunctionChainSecuring();
    closeFunctionChain();
}

}  // namespace SWC
