/*
 * Lets a close-handle event own its handle until someone takes it.
 */
#include "framework/omframeworkevents.h"

#include "framework/omosfactory.h"

OMCloseHandleEvent::OMCloseHandleEvent(OMOSHandle* handle) : handle_(handle) { setFrameworkEvent(true); }

OMCloseHandleEvent::~OMCloseHandleEvent() {
    if (handle_) OMOSFactory::instance()->closeHandle(handle_);
}

// Clearing the field passes ownership on, so the destructor does not close the handle again.
OMOSHandle* OMCloseHandleEvent::takeHandle() {
    OMOSHandle* h = handle_;
    handle_ = nullptr;
    return h;
}
