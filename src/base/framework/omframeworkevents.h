#pragma once
// The framework's own events.
#include "framework/omevent.h"

struct OMOSHandle;

// The current event while null transitions run; lives on the stack.
class OMNullEvent : public OMEvent {
public:
    OMNullEvent();
    bool isTypeOf(int16_t id) const override { return id == OMNullEventId; }
};

// Sent by startBehavior when null transitions are pending after the default entry.
class OMStartBehaviorEvent : public OMEvent {
public:
    OMStartBehaviorEvent();
    bool isTypeOf(int16_t id) const override { return id == OMStartBehaviorEventId; }
};

// Ends a thread's loop; lives inside its thread.
class OMEndThreadEvent : public OMEvent {
public:
    OMEndThreadEvent();
    bool isTypeOf(int16_t id) const override { return id == OMEndThreadEventId; }
};

// Two-step deletion of a terminated reactive object; lives inside the object.
class OMReactiveTerminationEvent : public OMEvent {
public:
    OMReactiveTerminationEvent();
    bool isTypeOf(int16_t id) const override { return id == OMReactiveTerminationEventId; }
};

// Carries the handle of an ended OS thread to the handle closer. A handle the
// closer never took is closed when the event goes.
class OMCloseHandleEvent : public OMEvent {
public:
    explicit OMCloseHandleEvent(OMOSHandle* handle);
    ~OMCloseHandleEvent() override;
    bool isTypeOf(int16_t id) const override { return id == OMCloseHandleEventId; }
    OMOSHandle* getHandle() const { return handle_; }
    OMOSHandle* takeHandle();

private:
    OMOSHandle* handle_;
};
