/*
 * Turns exceptions into stop requests to the position controller. The chart only notes in
 * stopPending_ that a stop is due; handleException reads the flag after the dispatch and sends the
 * request. If the shaft is not yet in the stop window, the request comes later from onWindow, once
 * the speed is low enough. activate has to come first, because an exception does not move the
 * chart out of inActive.
 */
#include "ums/cexceptionconsumer.h"

#include "exmi/iexception.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "tcsi/cpackagetrace.h"
#include "ums/cmanager2encoder.h"
#include "ums/cpositioncontroller.h"
#include "ums/cwindowencodermanager.h"
#include "ums/umsevents.h"

namespace UMS {

namespace {
TCSI::CPackageTrace etrace{"UMS_CExceptionConsumer", TCSI::TL_WARNING};
constexpr const char* kStopWindow = "UMS_ExceptionStop";
}  // namespace

CExceptionConsumer::CExceptionConsumer(CPositionController* controller, uint32_t exceptionSpeed, OMThread* thread)
    : OMReactive(thread),
      EXMI::CExceptionHandler(thread),
      controller_(controller),
      exceptionSpeed_(static_cast<int32_t>(exceptionSpeed)) {
    using C = CExceptionConsumer;
    // Asks for the condition set on each entry, so startAllowed_ is refreshed after every
    // deactivation; the answer arrives in onMsgCCVConditionSetResult.
    auto inActiveState = chart_.leaf("inActive").tag(inActive).entry([](C& o) {
        o.CMsgCCVCheckAndAssertConditionSetSender::send("UMS", false);
    });
    auto active = chart_.orState("active");
    auto initState = chart_.leaf("init", active).tag(init);
    auto waitPositionState =
        chart_.leaf("waitPosition", active).tag(waitPosition).entry(&C::enterWaitPosition).exit([](C& o) {
            if (o.window_ != nullptr) o.registerWindow(o.window_, false, false, nullptr);
        });
    chart_.on<toActivate_CExceptionConsumer_Event>(inActiveState).to(initState);
    chart_.on<toDeactivate_CExceptionConsumer_Event>(active).to(inActiveState);
    chart_.on<toStartException_CExceptionConsumer_Event>(initState).to(waitPositionState);
    // A further exception while waiting keeps the window registration as it is and asks for a stop
    // only if the shaft is in the window at that moment.
    chart_.on<toStartException_CExceptionConsumer_Event>(waitPositionState).guard(&C::inStopWindow).action([](C& o) {
        o.stopPending_ = true;
    });
    setRootState(chart_.getRoot());

    CWindowEncoderManager* manager = CWindowEncoderManager::getInstance(thread);
    TQX_CHECK(manager != nullptr);
    setManager(manager);
    const auto& windows = manager->getWindows();
    // Looked up first, so that window_ stays null when the window is not configured;
    // enterWaitPosition relies on that.
    if (windows.find(kStopWindow) != windows.end()) window_ = manager->getWindow(kStopWindow);
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->existsIOPoint("diSpeed2")) {
        speedInput_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("diSpeed2"));
        if (speedInput_ != nullptr && speedInput_->initialize()) speedInput_->start();
    }
}

CExceptionConsumer::~CExceptionConsumer() {
    // Deregistered before the chart is detached, so that no exception is dispatched into a chart
    // that is going away.
    setRegistered(false);
    setRootState(nullptr);
}

void CExceptionConsumer::initialize(SYMI::CConfirmationTokenPtr token) {
    setRegistered(true);
    if (!start()) token->confirmFailed();
    TQX_CHECK(startBehavior());
    thread_ = OMReactive::getThread();
}

bool CExceptionConsumer::startBehavior() {
    TQX_CHECK(OMReactive::getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

void CExceptionConsumer::activate() { dispatchNow<toActivate_CExceptionConsumer_Event>(); }

void CExceptionConsumer::deactivate() { dispatchNow<toDeactivate_CExceptionConsumer_Event>(); }

bool CExceptionConsumer::inStopWindow() const { return window_ != nullptr && window_->isInWindow(); }

void CExceptionConsumer::stopRequest() {
    if (controller_ != nullptr) controller_->toExceptionStop();
}

void CExceptionConsumer::enterWaitPosition() {
    if (window_ == nullptr) {
        // Without the stop window there is nothing to wait for: stop at once.
        etrace(TCSI::TL_ERROR, std::string("Unknown Window: ") + kStopWindow);
        // Only noted, not sent: this runs inside the dispatch, and the controller must hear
        // toExceptionStart before the stop.
        stopPending_ = true;
        return;
    }
    registerWindow(window_, true, false, nullptr);
    // The shaft may already be in the window, so the position is tested here too instead of
    // waiting for the next report.
    if (window_->isInWindow()) stopPending_ = true;
}

// This handler and the next one bypass the chart, so they stop the shaft in any state, inActive
// included.
void CExceptionConsumer::handleTQX_CurrentOverload(EXMI::IException*) { stopRequest(); }

void CExceptionConsumer::handleTQX_MainDriveBlocked(EXMI::IException*) { stopRequest(); }

void CExceptionConsumer::handleException(EXMI::IException* exception) {
    const int32_t severity = exception->getSeverity();
    // Other severities touch neither the chart nor the controller.
    if (severity != 1 && severity != 2) return;
    // A stop decided inside the chart is sent once the chart has settled.
    stopPending_ = false;
    dispatchNow<toStartException_CExceptionConsumer_Event>();
    if (controller_ != nullptr) controller_->toExceptionStart();
    if (stopPending_) {
        stopPending_ = false;
        stopRequest();
    }
}

void CExceptionConsumer::onWindow(const std::string&, bool, int32_t, uint32_t, void*) {
    if (speedInput_ == nullptr) {
        // No speed to compare with: stop rather than turn on.
        stopRequest();
        return;
    }
    // Preset to the exception speed: if the read leaves the variable untouched, the comparison
    // below holds and the shaft is stopped.
    uint32_t speed = static_cast<uint32_t>(exceptionSpeed_);
    speedInput_->getValue(speed);
    // With an exception speed of 200, a reading of 250 stops the shaft, while 251 is still too
    // fast and the stop waits for another window report.
    if (speed <= static_cast<uint32_t>(exceptionSpeed_) + 50) stopRequest();
}

void CExceptionConsumer::onMsgCCVConditionSetResult(const CCVI::CMsgCCVConditionSetResult& message) {
    // Answers for other condition sets are ignored. Until the first answer for this one, starting
    // is allowed.
    if (message.getConditionName() == "UMS") startAllowed_ = message.getOk();
}

}  // namespace UMS
