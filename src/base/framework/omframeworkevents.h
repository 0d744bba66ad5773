#pragma once
// The framework's own events, allocated through the framework's memory manager.
#include "framework/omtypedevent.h"

struct OMOSHandle;

// The current event while null transitions run; lives on the stack.
class OMNullEvent : public OMTypedEvent<OMNullEvent, OMNullEventId, OMFrameworkAllocation> {};

// Sent by startBehavior when null transitions are pending after the default entry.
class OMStartBehaviorEvent : public OMTypedEvent<OMStartBehaviorEvent, OMStartBehaviorEventId, OMFrameworkAllocation> {
public:
    OMStartBehaviorEvent() { setDeleteAfterConsume(false); }
};

// Ends a thread's loop; lives inside its thread.
class OMEndThreadEvent : public OMTypedEvent<OMEndThreadEvent, OMEndThreadEventId, OMFrameworkAllocation> {
public:
    OMEndThreadEvent() { setDeleteAfterConsume(false); }
};

// Two-step deletion of a terminated reactive object; lives inside the object.
class OMReactiveTerminationEvent
    : public OMTypedEvent<OMReactiveTerminationEvent, OMReactiveTerminationEventId, OMFrameworkAllocation> {
public:
    OMReactiveTerminationEvent() {
        setDeleteAfterConsume(false);
        setFrameworkEvent(true);
    }
};

// Carries the handle of an ended OS thread to the handle closer. A handle the
// closer never took is closed when the event goes.
class OMCloseHandleEvent : public OMTypedEvent<OMCloseHandleEvent, OMCloseHandleEventId, OMFrameworkAllocation> {
public:
    explicit OMCloseHandleEvent(OMOSHandle* handle);
    ~OMCloseHandleEvent() override;
    OMOSHandle* getHandle() const { return handle_; }
    OMOSHandle* takeHandle();

private:
    OMOSHandle* handle_;
};
