#include "pdoom2/cpowerdownobserver.h"

#include <algorithm>

#include "bti/itypedwriter.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "iopi/iwatchdog.h"
#include "pdoi/ipowerdowncb.h"
#include "pdoom2/pdoevents.h"
#include "pdoom2/pdoom2trace.h"
#include "fatal/assertionfailed.h"

namespace PDOOM2 {

namespace {

constexpr const char* kInputName = "diPowerDownDetection";
constexpr const char* kWatchDogName = "IO_WatchDog";

bool isSystemLevel(int32_t level) { return level == -15 || level == 15 || (level >= -2 && level <= 2); }

}  // namespace

CPowerDownObserver::CPowerDownObserver(OMThread* thread) : OMReactive(thread) {
    TQX_CHECK(thread != nullptr);
    trace.source();
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr);
    input_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint(kInputName));
    TQX_CHECK(input_ != nullptr);

    using C = CPowerDownObserver;
    auto idle = chart_.orState("Idle");
    auto start = chart_.leaf("Start", idle);
    auto working = chart_.leaf("Working", idle);
    auto powerdown = chart_.leaf("Powerdown").entry(&C::handlePowerDown);
    auto deinitialized = chart_.leaf("Deinitialized");

    chart_.on<evPDORegister>(idle).action([](C& o, evPDORegister& e) { o.addCallback(e.callback); });
    chart_.on<evPDODeInit>(idle).action(&C::deInitializeInput).to(deinitialized);
    chart_.on<evPDOStart>(start).to(working);
    chart_.on<evPDOPowerDown>(working).to(powerdown);
    chart_.on<evPDODeInit>(powerdown).action(&C::deInitializeInput).to(deinitialized);

    start_ = start.get();
    working_ = working.get();
    powerdown_ = powerdown.get();
    deinitialized_ = deinitialized.get();
    setRootState(chart_.getRoot());
}

CPowerDownObserver::~CPowerDownObserver() {
    TQX_CHECK(!isBehaviorStarted() || deinitialized_->isActive());
    setRootState(nullptr);
}

bool CPowerDownObserver::registerPowerDown(PDOI::IPowerDownCB* callback) {
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "registerPowerDown() with power down priority: " << callback->getPriority();
    }
    {
        std::lock_guard<std::recursive_mutex> guard(callbacksLock_);
        ++queuedRegistrations_[callback];
    }
    post(new evPDORegister(callback));
    return true;
}

bool CPowerDownObserver::unregisterPowerDown(PDOI::IPowerDownCB* callback) {
    trace(TCSI::TL_INFO, "unregisterPowerDown()");
    // Removed at once rather than by a queued event, so that a power-down
    // already queued never tells a callback its owner has deleted since.
    std::lock_guard<std::recursive_mutex> guard(callbacksLock_);
    auto it = std::find(callbacks_.begin(), callbacks_.end(), callback);
    if (it != callbacks_.end()) {
        callbacks_.erase(it);
    } else {
        auto queued = queuedRegistrations_.find(callback);
        if (queued != queuedRegistrations_.end() && queued->second > withdrawnRegistrations_[callback]) {
            ++withdrawnRegistrations_[callback];
        }
    }
    return true;
}

void CPowerDownObserver::onInterrupt() {
    // Only the active level means power-down: the edge back to 0 (power
    // returning, the end of a glitch) is ignored. An input that cannot be read
    // counts as active.
    uint32_t value = 1;
    if (input_->getValue(value) && value == 0) return;
    // One power-down event in the queue is enough.
    powerDownQueued_.post<evPDOPowerDown>(*this);
}

int CPowerDownObserver::takeEvent(IExfEvent* event) {
    if (event->isTypeOf(evPDOPowerDown_id)) powerDownQueued_.taken();
    return OMReactive::takeEvent(event);
}

bool CPowerDownObserver::initialize() {
    bool ok = startBehavior();
    if (!input_->stop()) ok = false;
    if (!input_->setInterruptCB(this)) ok = false;
    input_->start();
    return ok;
}

void CPowerDownObserver::start() { post(new evPDOStart); }

void CPowerDownObserver::deInitialize(SYMI::CConfirmationTokenPtr token) { post(new evPDODeInit(token)); }

void CPowerDownObserver::addCallback(PDOI::IPowerDownCB* callback) {
    std::lock_guard<std::recursive_mutex> guard(callbacksLock_);
    if (--queuedRegistrations_[callback] == 0) queuedRegistrations_.erase(callback);
    auto withdrawn = withdrawnRegistrations_.find(callback);
    if (withdrawn != withdrawnRegistrations_.end() && withdrawn->second > 0) {
        if (--withdrawn->second == 0) withdrawnRegistrations_.erase(withdrawn);
        return;
    }
    callbacks_.push_back(callback);
    std::stable_sort(callbacks_.begin(), callbacks_.end(),
                     [](PDOI::IPowerDownCB* a, PDOI::IPowerDownCB* b) { return a->getPriority() < b->getPriority(); });
}

void CPowerDownObserver::deInitializeInput(evPDODeInit& event) {
    // The input must not call an observer that goes away.
    input_->removeInterruptCB(this);
    if (!input_->initialize() && !event.token.isNull()) event.token->confirmFailed();
}

void CPowerDownObserver::requestThreadLevel(OMThread* thread, int32_t level) {
    if (isSystemLevel(level)) thread->setPriority(level);
}

void CPowerDownObserver::handlePowerDown() {
    trace(TCSI::TL_ERROR, "Power Down detected");
    uint32_t highest = 0;
    std::lock_guard<std::recursive_mutex> guard(callbacksLock_);
    // A callback may unregister itself or another one while it is told.
    const std::vector<PDOI::IPowerDownCB*> snapshot = callbacks_;
    for (PDOI::IPowerDownCB* callback : snapshot) {
        if (std::find(callbacks_.begin(), callbacks_.end(), callback) == callbacks_.end()) continue;
        const uint32_t priority = callback->getPriority();
        if (priority > highest) highest = priority;
        // A callback without a thread keeps whatever level its caller has.
        if (OMThread* thread = callback->getThread()) requestThreadLevel(thread, static_cast<int32_t>(priority));
        callback->onPowerDown();
    }
    requestThreadLevel(getThread(), static_cast<int32_t>(highest + 1));

    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->existsIOPoint(kWatchDogName)) {
        if (IOPI::IWatchDog* watchDog = IOPI::IWatchDog::fromIOPoint(points->getIOPoint(kWatchDogName))) {
            watchDog->expire();
        }
    }
}

}  // namespace PDOOM2
