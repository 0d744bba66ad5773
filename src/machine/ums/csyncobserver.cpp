#include "ums/csyncobserver.h"

#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "ums/cwindowencodermanager.h"
#include "ums/umstrace.h"

namespace UMS {

CSyncObserver::CSyncObserver(CWindowEncoderManager* manager, const std::string& inputName)
    : OMReactive(manager->getThread()), event_(new evUMSEncoder(144, true)), manager_(manager) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->existsIOPoint(inputName)) {
        input_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint(inputName));
    }
    if (input_ != nullptr && input_->initialize() && input_->start()) {
        startPeriodic(20);
    } else {
        input_ = nullptr;
    }
}

CSyncObserver::~CSyncObserver() {
    stop();
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    event_->release();
}

void CSyncObserver::onInterruptData(int32_t value, bool forward) {
    event_->edge.store(value);
    event_->forward.store(forward);
    event_->post(*this);
}

void CSyncObserver::onInterrupt() {
    uint32_t position = 0;
    manager_->getPosition(position);
    onInterruptData(static_cast<int32_t>(position), manager_->isDirectionInputSet());
}

int CSyncObserver::takeEvent(IExfEvent* event) {
    if (!event->isTypeOf(evUMSEncoder_id)) return OMReactive::takeEvent(event);
    const int32_t edge = event_->edge.load();
    const bool forward = event_->forward.load();
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_IN,
              "Sync Event on Edge " + std::to_string(edge) + " Direction " + std::to_string(forward));
    }
    if (seen_) trace(TCSI::TL_WARNING, "Second Sync Event!");
    seen_ = true;
    manager_->synchronise(edge, forward);
    stop();
    return Consumed;
}

void CSyncObserver::onMsgTimer(const MSGI::CMsgTimer&) {
    if (seen_ || input_ == nullptr) return;
    uint32_t value = 0;
    if (input_->getValue(value) && value == 1) {
        uint32_t position = 0;
        manager_->getPosition(position);
        manager_->synchronise(static_cast<int32_t>(position), manager_->getDirection() != 0);
        stop();
    }
}

}  // namespace UMS
