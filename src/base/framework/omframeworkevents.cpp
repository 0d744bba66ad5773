#include "framework/omframeworkevents.h"

#include "framework/omosfactory.h"

OMNullEvent::OMNullEvent() : OMEvent(0) { setId(OMNullEventId); }

OMStartBehaviorEvent::OMStartBehaviorEvent() : OMEvent(0) {
    setId(OMStartBehaviorEventId);
    setDeleteAfterConsume(false);
}

OMEndThreadEvent::OMEndThreadEvent() : OMEvent(0) {
    setId(OMEndThreadEventId);
    setDeleteAfterConsume(false);
}

OMReactiveTerminationEvent::OMReactiveTerminationEvent() : OMEvent(0) {
    setId(OMReactiveTerminationEventId);
    setDeleteAfterConsume(false);
    setFrameworkEvent(true);
}

OMCloseHandleEvent::OMCloseHandleEvent(OMOSHandle* handle) : OMEvent(0), handle_(handle) {
    setId(OMCloseHandleEventId);
    setFrameworkEvent(true);
}

OMCloseHandleEvent::~OMCloseHandleEvent() {
    if (handle_) OMOSFactory::instance()->closeHandle(handle_);
}

OMOSHandle* OMCloseHandleEvent::takeHandle() {
    OMOSHandle* h = handle_;
    handle_ = nullptr;
    return h;
}
