/*
 * Ties each event class to a fixed numeric id, so that statechart transitions can be declared by
 * type. Events that are posted name a pool in their base class, while the stitch trigger names
 * none. Those that carry a token share one template, which takes it in the constructor.
 */
#pragma once
// Events of the lower-thread observer and its thread-break detection. The four
// mode and termination events carry a share of their phase token, released with
// the event. The stitch trigger is built on the stack and taken at once.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "symi/cconfirmationtoken.h"

namespace LTONG1 {

// The ids must stay distinct and fit into int16_t, which ends at 32767; 31000 is still within it.
enum : int16_t {
    evLTODeInit_id = 5001,
    evLTOEnterLocked_id = 5002,
    evLTOEnterOperational_id = 5003,
    evLTOEnterService_id = 5004,
    evLTOActivate_id = 5005,
    evLTODeactivate_id = 5006,
    evLTOReset_id = 5007,
    evLTOStart_id = 5008,
    evLTOMainDriveStarted_id = 5009,
    evLTOMainDriveStopped_id = 5010,
    toLTOReceiveTimer_id = 5011,  // never sent
    evLTOReceiveTimer_id = 5012,
    evLTOIgnoreStitches_id = 5013,
    evLTOObservingTrigger_id = 31000,
};

// Self is the deriving class, so each token event has its own type, id and base, although the body
// is written once.
template <class Self, int16_t Id>
class CLTOTokenEvent : public OMTypedEvent<Self, Id, MMU::CEventPool<8>> {
public:
    // In token(token) the outer name is the member and the inner one the parameter.
    explicit CLTOTokenEvent(SYMI::CConfirmationTokenPtr token) : token(token) {}
    SYMI::CConfirmationTokenPtr token;
};

// Inherits the one-argument constructor, so this event cannot be built without passing a token
// pointer; the same holds for the three classes below.
class evLTODeInit : public CLTOTokenEvent<evLTODeInit, evLTODeInit_id> {
    using CLTOTokenEvent::CLTOTokenEvent;
};
class evLTOEnterLocked : public CLTOTokenEvent<evLTOEnterLocked, evLTOEnterLocked_id> {
    using CLTOTokenEvent::CLTOTokenEvent;
};
class evLTOEnterOperational : public CLTOTokenEvent<evLTOEnterOperational, evLTOEnterOperational_id> {
    using CLTOTokenEvent::CLTOTokenEvent;
};
class evLTOEnterService : public CLTOTokenEvent<evLTOEnterService, evLTOEnterService_id> {
    using CLTOTokenEvent::CLTOTokenEvent;
};
class evLTOActivate : public OMTypedEvent<evLTOActivate, evLTOActivate_id, MMU::CEventPool<8>> {};
class evLTODeactivate : public OMTypedEvent<evLTODeactivate, evLTODeactivate_id, MMU::CEventPool<8>> {};
// Its pool argument is 16 where the others have 8. Resets are posted both by
// CThreadBreakDetection::reset and when threadless stitching is switched off.
class evLTOReset : public OMTypedEvent<evLTOReset, evLTOReset_id, MMU::CEventPool<16>> {};
class evLTOStart : public OMTypedEvent<evLTOStart, evLTOStart_id, MMU::CEventPool<8>> {};
class evLTOMainDriveStarted : public OMTypedEvent<evLTOMainDriveStarted, evLTOMainDriveStarted_id, MMU::CEventPool<8>> {
};
class evLTOMainDriveStopped : public OMTypedEvent<evLTOMainDriveStopped, evLTOMainDriveStopped_id, MMU::CEventPool<8>> {
};
class evLTOReceiveTimer : public OMTypedEvent<evLTOReceiveTimer, evLTOReceiveTimer_id, MMU::CEventPool<8>> {};
class evLTOIgnoreStitches : public OMTypedEvent<evLTOIgnoreStitches, evLTOIgnoreStitches_id, MMU::CEventPool<8>> {};
// Without a pool argument, in line with its use through dispatchNow instead of new and post.
class evLTOObservingTrigger : public OMTypedEvent<evLTOObservingTrigger, evLTOObservingTrigger_id> {};

}  // namespace LTONG1
