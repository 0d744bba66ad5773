/*
 * Polls a digital input by state chart time-outs and reports the main drive as blocked when the
 * input reads 0 at each poll for long enough. startMeasure finds the input and leaves the start
 * state; measure and blockMeasure then poll through isBlocked. A report ends the measuring, so
 * startMeasure must be called again afterwards.
 */
#include "ums/cblockingcontroller.h"

#include "exmi/ctqx_maindriveblocked.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "seri/attributes.h"
#include "tcsi/cpackagetrace.h"
#include "ums/umsevents.h"

namespace UMS {

namespace {
TCSI::CPackageTrace btrace{"UMS_CBlockingControl", TCSI::TL_WARNING};
}  // namespace

CBlockingController::CBlockingController(OMThread* thread) : OMReactive(thread) {
    using C = CBlockingController;
    auto startState = chart_.leaf("start").tag(start);
    // The lambda reads the wait from the object, so a value loaded after construction through
    // describeAttributes can still count.
    auto measureState = chart_.leaf("measure").tag(measure).timeout([](C& o) { return o.waitTimeMs_; });
    // This time-out belongs to the outer state and runs on while blockMeasure repeats inside it.
    // With a wait of 100 ms and a blocking time of 1000 ms, a first blocked poll at 100 raises the
    // report at about 1100, unless a poll in between reads non-zero.
    auto blocking = chart_.orState("blocking").timeout([](C& o) { return o.waitBlockingMs_; });
    auto blockMeasureState =
        chart_.leaf("blockMeasure", blocking).tag(blockMeasure).timeout([](C& o) { return o.waitTimeMs_; });
    // Start is handled only in the start state; a repeated startMeasure does not restart a running
    // wait.
    chart_.on<toStartMeasure_CBlockingController_Event>(startState).to(measureState);
    chart_.on<toStopMeasure_CBlockingController_Event>(measureState).to(startState);
    chart_.onTimeout(measureState).guard(&C::isBlocked).to(blocking);
    // The else branch of the guarded line above: not blocked, so wait once more.
    chart_.onTimeout(measureState).to(measureState);
    chart_.on<toStopMeasure_CBlockingController_Event>(blocking).to(startState);
    chart_.onTimeout(blocking).action(&C::raiseBlocked).to(startState);
    chart_.onTimeout(blockMeasureState).guard(&C::isBlocked).to(blockMeasureState);
    // One non-zero reading leaves blocking, and its long time-out starts afresh next time.
    chart_.onTimeout(blockMeasureState).to(measureState);
    setRootState(chart_.getRoot());
}

CBlockingController::~CBlockingController() {
    // Stops while the chart is still attached; the root is then detached because chart_ is
    // destroyed before the OMReactive base.
    stopMeasure();
    setRootState(nullptr);
}

void CBlockingController::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "WaitTimeMs", waitTimeMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "WaitBlockingMs", waitBlockingMs_, SERI::kMayBeLeftOut);
}

bool CBlockingController::startBehavior() {
    // Fatal if the controller was given the main thread.
    TQX_CHECK(OMReactive::getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

void CBlockingController::startMeasure() {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    input_ = nullptr;
    if (points != nullptr && points->existsIOPoint("diSpeed2")) {
        input_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("diSpeed2"));
    }
    // Without a working input the chart stays where it is and no measuring begins.
    if (input_ == nullptr || !input_->initialize() || !input_->start()) return;
    dispatchNow<toStartMeasure_CBlockingController_Event>();
}

void CBlockingController::stopMeasure() { dispatchNow<toStopMeasure_CBlockingController_Event>(); }

bool CBlockingController::isBlocked() const {
    uint32_t value = 0;
    // A missing input counts as blocked, not as running.
    if (input_ == nullptr) return true;
    input_->getValue(value);
    return value == 0;
}

void CBlockingController::raiseBlocked() {
    // Before the exception manager is published nothing is raised.
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(new EXMI::CTQX_MainDriveBlocked("No Position Change"));
    }
    // Sent even without an exception manager; the item returns to true when the user cancels it,
    // in the handler below.
    CMsgCCVConditionItemStateChangedSender::send(kMainDriveUnblocked, false, false);
    btrace(TCSI::TL_ERROR, "Main Motor Blocked: No Position Change");
}

void CBlockingController::onMsgCCVConditionItemUserCancelled(const CCVI::CMsgCCVConditionItemUserCancelled& message) {
    if (message.getConditionItem() == kMainDriveUnblocked) {
        CMsgCCVConditionItemStateChangedSender::send(kMainDriveUnblocked, true, false);
    }
}

}  // namespace UMS
