#include "ums/csynclostobserver.h"

#include "ums/cwindowencodermanager.h"
#include "ums/umstrace.h"

namespace UMS {

CSyncLostObserver::CSyncLostObserver(CWindowEncoderManager* manager)
    : OMReactive(manager->getThread()), event_(new evUMSEncoder(144, true)), manager_(manager) {}

CSyncLostObserver::~CSyncLostObserver() {
    if (OMThread* thread = getThread()) thread->cancelEvents(this);
    event_->release();
}

void CSyncLostObserver::onInterruptData(int32_t value, bool forward) {
    event_->edge.store(value);
    event_->forward.store(forward);
    event_->post(*this);
}

void CSyncLostObserver::onInterrupt() {
    uint32_t position = 0;
    manager_->getPosition(position);
    onInterruptData(static_cast<int32_t>(position), manager_->isDirectionInputSet());
}

int CSyncLostObserver::takeEvent(IExfEvent* event) {
    if (!event->isTypeOf(evUMSEncoder_id)) return OMReactive::takeEvent(event);
    trace(TCSI::TL_FATAL_ERROR, "Sync Lost on Edge " + std::to_string(event_->edge.load()) + " Direction " +
                                    std::to_string(event_->forward.load()));
    manager_->raiseSyncError();
    return Consumed;
}

}  // namespace UMS
