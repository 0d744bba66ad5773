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

// CPositionController
class toConfirmStart_CPositionController_Event : public OMTypedEvent<toConfirmStart_CPositionController_Event, 31000> {
};
class toDenyStart_CPositionController_Event : public OMTypedEvent<toDenyStart_CPositionController_Event, 31001> {};
class toExceptionStart_CPositionController_Event
    : public OMTypedEvent<toExceptionStart_CPositionController_Event, 31002> {};
class toExceptionStop_CPositionController_Event
    : public OMTypedEvent<toExceptionStop_CPositionController_Event, 31003> {};
class toStartAccept_CPositionController_Event : public OMTypedEvent<toStartAccept_CPositionController_Event, 31004> {};
class toStartRefuse_CPositionController_Event : public OMTypedEvent<toStartRefuse_CPositionController_Event, 31005> {};
class toUMSreceivedNewCommand_CPositionController_Event
    : public OMTypedEvent<toUMSreceivedNewCommand_CPositionController_Event, 31007> {};
class toUMSwindowReached_CPositionController_Event
    : public OMTypedEvent<toUMSwindowReached_CPositionController_Event, 31008> {};

// CMinTimeManager
class toCancelStart_CMinTimeManager_Event : public OMTypedEvent<toCancelStart_CMinTimeManager_Event, 31000> {};
class toNewWindow_CMinTimeManager_Event : public OMTypedEvent<toNewWindow_CMinTimeManager_Event, 31001> {
public:
    explicit toNewWindow_CMinTimeManager_Event(uint32_t timeMs) : timeMs(timeMs) {}
    uint32_t timeMs;
};
class toWantStart_CMinTimeManager_Event : public OMTypedEvent<toWantStart_CMinTimeManager_Event, 31002> {};

// CTempStopControl
class toTimeOut_CTempStopControl_Event : public OMTypedEvent<toTimeOut_CTempStopControl_Event, 31000> {};
class toWindowReached_CTempStopControl_Event : public OMTypedEvent<toWindowReached_CTempStopControl_Event, 31001> {};

// CBlockingController
class toStartMeasure_CBlockingController_Event : public OMTypedEvent<toStartMeasure_CBlockingController_Event, 31002> {
};
class toStopMeasure_CBlockingController_Event : public OMTypedEvent<toStopMeasure_CBlockingController_Event, 31003> {};

// CExceptionConsumer
class toActivate_CExceptionConsumer_Event : public OMTypedEvent<toActivate_CExceptionConsumer_Event, 31000> {};
class toDeactivate_CExceptionConsumer_Event : public OMTypedEvent<toDeactivate_CExceptionConsumer_Event, 31001> {};
class toStartException_CExceptionConsumer_Event
    : public OMTypedEvent<toStartException_CExceptionConsumer_Event, 31003> {};

// CHammerObserver
class toForbid_CHammerObserver_Event : public OMTypedEvent<toForbid_CHammerObserver_Event, 31000> {};
class toPermid_CHammerObserver_Event : public OMTypedEvent<toPermid_CHammerObserver_Event, 31001> {};
class toStartObserve_CHammerObserver_Event : public OMTypedEvent<toStartObserve_CHammerObserver_Event, 31002> {};
class toStopObserve_CHammerObserver_Event : public OMTypedEvent<toStopObserve_CHammerObserver_Event, 31003> {};
class toTimer_CHammerObserver_Event : public OMTypedEvent<toTimer_CHammerObserver_Event, 31004> {};
class toWindowEnter_CHammerObserver_Event : public OMTypedEvent<toWindowEnter_CHammerObserver_Event, 31005> {};
class toWindowLeave_CHammerObserver_Event : public OMTypedEvent<toWindowLeave_CHammerObserver_Event, 31006> {};

}  // namespace UMS
