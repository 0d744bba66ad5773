#include "swc/cswcfadeandbreakcontroller.h"

#include "swc/swcevents.h"
#include "swc/swctrace.h"
#include "usci/iuppershaftcontrol.h"

namespace SWC {

CSwcFadeAndBreakController::CSwcFadeAndBreakController(OMThread* thread) : OMReactive(thread) {
    using C = CSwcFadeAndBreakController;
    auto main = chart_.orState("main");
    auto running = chart_.orState("running", main).entry([](C& o) {
        if (auto* usc = o.control()) usc->updateMaxSpeed();
    });
    auto regularRunning = chart_.leaf("regularRunning", running).entry([](C&) {
        trace(TCSI::TL_INFO, " -----> regularSewing entered ");
    });
    auto fading = chart_.leaf("fading", running).entry([](C&) { trace(TCSI::TL_INFO, " -----> fading entered "); });
    auto waitingForStopped = chart_.leaf("waitingForStopped", main).entry([](C&) {
        trace(TCSI::TL_INFO, " -----> WaitingForStop entered ");
    });

    chart_.on<evSWCStartFading>(regularRunning)
        .action([](C& o) {
            if (auto* usc = o.control()) usc->applyFadingSpeed();
        })
        .to(fading);
    chart_.on<evSWCCancelFading>(fading)
        .action([](C& o) {
            if (auto* usc = o.control()) usc->updateMaxSpeed();
        })
        .to(regularRunning);
    chart_.on<evSWCStopBottom>(running)
        .action([](C& o) {
            if (auto* usc = o.control()) usc->stopAtBottom(false);
        })
        .to(waitingForStopped);
    chart_.on<evSWCStopTop>(running)
        .action([](C& o) {
            if (auto* usc = o.control()) usc->stopAtTop(false);
        })
        .to(waitingForStopped);
    chart_.on<evSWCStopPreselected>(running)
        .action([](C& o) {
            if (auto* usc = o.control()) usc->stopAtPreselectedPosition(false);
        })
        .to(waitingForStopped);
    chart_.on<evSWCStopPositionReached>(waitingForStopped)
        .action([](C& o) {
            if (auto* usc = o.control()) usc->updateMaxSpeed();
        })
        .to(running);
    setRootState(chart_.getRoot());
}

CSwcFadeAndBreakController::~CSwcFadeAndBreakController() = default;

bool CSwcFadeAndBreakController::startBehavior() {
    if (CObservableReactive::startBehavior()) return true;
    trace(TCSI::TL_WARNING, " CSwcFadeAndBreakController::startBehavior() failed !!!");
    return false;
}

USCI::IUpperShaftControl* CSwcFadeAndBreakController::control() {
    if (itsIUpperShaftControl_ == nullptr) trace(TCSI::TL_INFO, " --> itsIUpperShaftControl  not available");
    return itsIUpperShaftControl_;
}

template <class Event>
bool CSwcFadeAndBreakController::postUnlessPending() {
    if (nrOfInstances<Event>() != 0) return true;
    post(new Event());
    return true;
}

bool CSwcFadeAndBreakController::releaseBreakAtBottom() { return postUnlessPending<evSWCStopBottom>(); }
bool CSwcFadeAndBreakController::releaseBreakAtPreselected() { return postUnlessPending<evSWCStopPreselected>(); }
bool CSwcFadeAndBreakController::releaseBreakAtTop() { return postUnlessPending<evSWCStopTop>(); }
bool CSwcFadeAndBreakController::releaseCancelFading() { return postUnlessPending<evSWCCancelFading>(); }
bool CSwcFadeAndBreakController::releaseStartFading() { return postUnlessPending<evSWCStartFading>(); }
bool CSwcFadeAndBreakController::releaseStopPositionReached() { return postUnlessPending<evSWCStopPositionReached>(); }

bool CSwcFadeAndBreakController::releaseNeedleToggle() {
    if (auto* usc = control()) usc->startKickback();
    return true;
}

void CSwcFadeAndBreakController::startFading() {
    if (auto* usc = control()) usc->startFading();
}

std::string CSwcFadeAndBreakController::getStateName() const {
    const OMChartState* state = chart_.getCurrent();
    return state != nullptr ? state->getStateName() : std::string();
}

}  // namespace SWC
