#pragma once
// The main drive's events: the encoder edge (1601), queued from the position
// point's context with a preallocated object, and the statechart events, which
// are raised synchronously on the drive's thread (ids from 31000 per class).
#include <atomic>
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omtypedevent.h"

namespace UMS {

enum : int16_t { evUMSEncoder_id = 1601 };

// One encoder edge: its number, the direction and the time stamp (µs) of the
// crossing. Made once by its owner and queued again for every crossing, from
// the position point's context: the fields are atomic. The owner and every
// queue entry hold a reference, so an event still queued when its owner goes
// lives until the queue has let it go.
class evUMSEncoder : public OMTypedEvent<evUMSEncoder, evUMSEncoder_id> {
public:
    evUMSEncoder(int32_t edge, bool forward) : edge(edge), forward(forward) {}
    // Queues the event to the object (allocation-free); false when refused.
    bool post(OMReactive& destination);
    // Drops one reference; the last one deletes the event.
    void release() override {
        if (references_.fetch_sub(1) == 1) delete this;
    }

    std::atomic<int32_t> edge;
    std::atomic<bool> forward;
    std::atomic<uint64_t> stampUs{0};

private:
    std::atomic<int32_t> references_{1};
};

inline bool evUMSEncoder::post(OMReactive& destination) {
    references_.fetch_add(1);
    if (destination.send(this)) return true;
    release();
    return false;
}

// CDrive
class toStartAcc_CDrive_Event : public OMTypedEvent<toStartAcc_CDrive_Event, 31001> {};
class toStartBrake_CDrive_Event : public OMTypedEvent<toStartBrake_CDrive_Event, 31002> {};
class toStartChangeDir_CDrive_Event : public OMTypedEvent<toStartChangeDir_CDrive_Event, 31003> {};
class toStartDrive_CDrive_Event : public OMTypedEvent<toStartDrive_CDrive_Event, 31004> {};
class toStartHammer_CDrive_Event : public OMTypedEvent<toStartHammer_CDrive_Event, 31005> {};
class toStopDrive_CDrive_Event : public OMTypedEvent<toStopDrive_CDrive_Event, 31006> {};
class toStopHammer_CDrive_Event : public OMTypedEvent<toStopHammer_CDrive_Event, 31007> {};
class toTimer_CDrive_Event : public OMTypedEvent<toTimer_CDrive_Event, 31008> {};

// CSpeedRamp
class toStartRamp_CSpeedRamp_Event : public OMTypedEvent<toStartRamp_CSpeedRamp_Event, 31000> {};
class toStopRamp_CSpeedRamp_Event : public OMTypedEvent<toStopRamp_CSpeedRamp_Event, 31001> {};
class toTimer_CSpeedRamp_Event : public OMTypedEvent<toTimer_CSpeedRamp_Event, 31002> {};

// CBrakePWM
class toStartBrake_CBrakePWM_Event : public OMTypedEvent<toStartBrake_CBrakePWM_Event, 31000> {};
class toStopBrake_CBrakePWM_Event : public OMTypedEvent<toStopBrake_CBrakePWM_Event, 31001> {};
class toTimer_CBrakePWM_Event : public OMTypedEvent<toTimer_CBrakePWM_Event, 31002> {};

// CCurrentObserver
class toCurrentOk_CCurrentObserver_Event : public OMTypedEvent<toCurrentOk_CCurrentObserver_Event, 31000> {};
class toOverCurrent_CCurrentObserver_Event : public OMTypedEvent<toOverCurrent_CCurrentObserver_Event, 31001> {};
class toStartDrive_CCurrentObserver_Event : public OMTypedEvent<toStartDrive_CCurrentObserver_Event, 31002> {};

// Raises an event synchronously: processed on the calling thread before the call returns.
template <class Event, class Reactive>
void raise(Reactive& reactive) {
    Event event;
    reactive.takeEventAndCleanUp(&event);
}

}  // namespace UMS
