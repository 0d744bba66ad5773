#include "swc/cswcfunctionchainfootcontrollerbackkick.h"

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

// The current value of a machine parameter as a flag; false without one.
bool backKickCurrentFlag(int32_t id) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull() || parameter->isValueNull(PARI::CParameter::TEMP, true)) return false;
    return parameter->getValue(PARI::CParameter::TEMP, true)->asBool();
}

void backKickTrace(int32_t level, const char* text) { trace(level, TCSI::TC_PROCESSING, text); }

}  // namespace

CSwcFunctionChainFootControllerBackKick::CSwcFunctionChainFootControllerBackKick(ISewingController* controller,
                                                                                 OMThread* thread)
    : OMReactive(thread), controller_(controller) {
    TQX_CHECK(controller_ != nullptr);
    using C = CSwcFunctionChainFootControllerBackKick;
    auto main = chart_.orState("main");
    auto idle = chart_.leaf("idle", main)
                    .entry([](C& o) { o.controller_->enableDqpInsertSecuringStitches(true); })
                    .exit([](C& o) { o.controller_->enableDqpInsertSecuringStitches(false); });
    auto working = chart_.orState("working", main);
    auto runningSWCPart = chart_.leaf("runningSWCPart", working)
                              .entry([](C& o) {
                                  backKickTrace(TCSI::TL_WARNING, " enter   runningSWCPart");
                                  o.receiveEvSwcFunctionChainFootControllerBackKickSWCPartFinished();
                              })
                              .exit([](C&) { backKickTrace(TCSI::TL_WARNING, " exit    runningSWCPart"); });
    auto finishPending = chart_.leaf("finishPending", working)
                             .entry([](C&) { backKickTrace(TCSI::TL_WARNING, " enter   finishPending"); })
                             .exit([](C&) { backKickTrace(TCSI::TL_WARNING, " exit    finishPending"); });
    auto stopPending = chart_.leaf("stopPending", working)
                           .entry([](C&) { backKickTrace(TCSI::TL_WARNING, " enter   stopPending"); })
                           .exit([](C&) { backKickTrace(TCSI::TL_WARNING, " exit    stopPending"); });

    chart_.on<evSwcStartFunctionChainFootControllerBackKick>(idle)
        .guard(&C::applyBackwardSecuringStitchMode)
        .action([](C& o) {
            trace(TCSI::TL_INFO, TCSI::TC_SLAVE,
                  "CSwcFunctionChainFootControllerBackKick: transition 1  idle --> working");
            o.controller_->startFading();
        })
        .to(working);
    chart_.on<evSwcStartFunctionChainFootControllerBackKick>(idle)
        .action([](C& o) {
            trace(TCSI::TL_INFO, TCSI::TC_SLAVE,
                  "CSwcFunctionChainFootControllerBackKick: transition 1  idle --> working");
            o.finishFunctionChain();
        })
        .to(idle);
    chart_.on<evSwcFunctionChainFootControllerBackKickSWCPartFinished>(runningSWCPart).to(finishPending);
    chart_.on<evSwcFunctionChainFootControllerBackKickStopPositionReached>(finishPending).to(stopPending);
    chart_.on<evSwcFunctionChainFootControllerBackKickMachineStopped>(stopPending)
        .action([](C& o) {
            trace(TCSI::TL_INFO, TCSI::TC_SLAVE,
                  "CSwcFunctionChainFootControllerBackKick: transition 2  working --> idle");
            o.finishFunctionChain();
        })
        .to(idle);
    chart_.on<evSwcCancelFunctionChainFootControllerBackKick>(working)
        .action([](C& o) {
            trace(TCSI::TL_INFO, TCSI::TC_SLAVE,
                  "CSwcFunctionChainFootControllerBackKick: transition 3  working --> idle");
            o.closeFunctionChain();
        })
        .to(idle);
    chart_.on<evSwcStartFunctionChainFootControllerBackKick>(main).action(&C::refuseStart).to(main);
    setRootState(chart_.getRoot());
}

CSwcFunctionChainFootControllerBackKick::~CSwcFunctionChainFootControllerBackKick() {
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

bool CSwcFunctionChainFootControllerBackKick::startBehavior() {
    if (CObservableReactive::startBehavior()) return true;
    trace(TCSI::TL_FATAL_ERROR, " CSwcFunctionChainFootControllerBackKick::startBehavior() failed !!!");
    return false;
}

const char* CSwcFunctionChainFootControllerBackKick::getStateName() const {
    return chart_.getCurrentStateName("not started");
}

template <class Event>
bool CSwcFunctionChainFootControllerBackKick::mayPost(const char* name) {
    if (nrOfInstances<Event>() != 0) return false;
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_PROCESSING,
              std::string(" /-/ CSwcFunctionChainFootControllerBackKick::") + name + "()");
    }
    return true;
}

void CSwcFunctionChainFootControllerBackKick::receiveEvSwcStartFunctionChainFootControllerBackKick(
    int32_t patternIndex) {
    if (!mayPost<evSwcStartFunctionChainFootControllerBackKick>(
            "receiveEvSwcStartFunctionChainFootControllerBackKick")) {
        return;
    }
    post(new evSwcStartFunctionChainFootControllerBackKick(patternIndex));
}

void CSwcFunctionChainFootControllerBackKick::receiveEvSwcCancelFunctionChainFootControllerBackKick() {
    if (!mayPost<evSwcCancelFunctionChainFootControllerBackKick>(
            "receiveEvSwcCancelFunctionChainFootControllerBackKick")) {
        return;
    }
    post(new evSwcCancelFunctionChainFootControllerBackKick());
}

void CSwcFunctionChainFootControllerBackKick::receiveEvSwcFunctionChainFootControllerBackKickSWCPartFinished() {
    if (!mayPost<evSwcFunctionChainFootControllerBackKickSWCPartFinished>(
            "receiveEvSwcFunctionChainFootControllerBackKickSWCPartFinished")) {
        return;
    }
    post(new evSwcFunctionChainFootControllerBackKickSWCPartFinished());
}

void CSwcFunctionChainFootControllerBackKick::receiveEvSwcFunctionChainFootControllerBackKickStopPositionReached() {
    if (!mayPost<evSwcFunctionChainFootControllerBackKickStopPositionReached>(
            "receiveEvSwcFunctionChainFootControllerBackKickStopPositionReached")) {
        return;
    }
    post(new evSwcFunctionChainFootControllerBackKickStopPositionReached());
}

void CSwcFunctionChainFootControllerBackKick::receivEevSwcFunctionChainMachineStopped() {
    if (!mayPost<evSwcFunctionChainFootControllerBackKickMachineStopped>("receivEevSwcFunctionChainMachineStopped")) {
        return;
    }
    post(new evSwcFunctionChainFootControllerBackKickMachineStopped());
}

bool CSwcFunctionChainFootControllerBackKick::applyBackwardSecuringStitchMode() {
    MMU::CRcPtrConst<PARI::CParameter> mode =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kSecuringStitchModeOnBackKick);
    if (mode.isNull() || !mode->hasNumericValue(PARI::CParameter::TEMP, true)) return false;
    if (mode->getValue(PARI::CParameter::TEMP, true)->asLong() == 0) return false;
    controller_->insertSecuringStitches(ISewingController::ParameterPtr(mode->clone()), true, true);
    return true;
}

void CSwcFunctionChainFootControllerBackKick::closeFunctionChain() {
    controller_->isTemporaryBreakActive();
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    if (usp == nullptr) return;
    USPI::CUspElementPosition position;
    usp->setControlLinkValue(
        ISewingController::ParameterPtr(new PARI::CParameter(kInsertSecuringStitches, new PARI::CVariant(false))),
        &position, true, true, false, true);
    ISewingController::ParameterPtr link = usp->getControlInputParameter(kInsertSecuringStitches, -1, -1, -1);
    if (!link.isNull() && !link->isValueNull(PARI::CParameter::TEMP, true)) controller_->sendParameterChanged(link);
}

void CSwcFunctionChainFootControllerBackKick::requestCutAndRaise() {
    int32_t runMode = SYMI::LAST_RUNMODE;
    if (auto last = MACI::CMsgMACSystemModeChanged::getLast()) runMode = last->first;
    const bool cut = backKickCurrentFlag(kThreadCutterOnBackKick);
    const bool raise = backKickCurrentFlag(kPresserFootRaisingOnBackKick);
    if (!cut && !raise) return;
    MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender::send(runMode, cut ? (raise ? 152 : 151) : 154);
}

void CSwcFunctionChainFootControllerBackKick::finishFunctionChain() {
    requestCutAndRaise();
    closeFunctionChain();
}

void CSwcFunctionChainFootControllerBackKick::refuseStart() {
    if (trace.isEnabled(TCSI::TL_ERROR)) {
        std::string description;
        if (CSwcHelper::getUsp() != nullptr) CSwcHelper::traceCurrentPosition(description);
        trace(TCSI::TL_ERROR, "couldn't handle StartFunctionChainFootControllerBackKick  ===> " + description);
    }
    receiveEvSwcCancelFunctionChainFootControllerBackKick();
    closeFunctionChain();
}

}  // namespace SWC
