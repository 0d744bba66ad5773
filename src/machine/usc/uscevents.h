/*
 * Gives the sewing strategy's chart its event types, one id and one class for each event. The
 * chart loops from the first id to the last, so the ids must stay consecutive and those two must
 * remain the ends of the range.
 */
#pragma once
// The sewing strategy's events, in alphabetical order of their triggered operations.
#include <cstdint>

#include "framework/omtypedevent.h"

namespace USC {

enum : int16_t {
    evUSCChangeMaxSpeed_id = 31000,
    evUSCConditionsFailed_id,
    evUSCConditionsOk_id,
    evUSCDisableStart_id,
    evUSCEnableStart_id,
    evUSCKickBackNeedleDown_id,
    evUSCKickBackNeedleUp_id,
    evUSCMSSAbort_id,
    evUSCMSSChange_id,
    evUSCMSSKickback_id,
    evUSCMSSKickbackEnd_id,
    evUSCMSSStart_id,
    evUSCMSSStop_id,
    evUSCMSSStopNozero_id,
    evUSCPresserFootIsDown_id,
    evUSCPresserFootIsUp_id,
    evUSCScriptFailed_id,
    evUSCScriptOk_id,
    evUSCStartAccept_id,
    evUSCStartFading_id,
    evUSCStop_id,
    evUSCUMSControlLost_id,
    evUSCUMSResultSoftStop_id,
    evUSCUMSResultStart_id,
    evUSCUMSResultStop_id,
};
// 25 enumerators counted from 31000 end at 31024; inserting or dropping one in between shifts the
// last id and stops the build.
static_assert(evUSCUMSResultStop_id == 31024);

// Builds class and id from the same name, so USC_EVENT(USCStop) defines evUSCStop and compiles
// only if evUSCStop_id exists.
#define USC_EVENT(Name) \
    class ev##Name : public OMTypedEvent<ev##Name, ev##Name##_id> {};
USC_EVENT(USCChangeMaxSpeed)
USC_EVENT(USCConditionsFailed)
USC_EVENT(USCConditionsOk)
USC_EVENT(USCDisableStart)
USC_EVENT(USCEnableStart)
USC_EVENT(USCKickBackNeedleDown)
USC_EVENT(USCKickBackNeedleUp)
USC_EVENT(USCMSSAbort)
USC_EVENT(USCMSSChange)
USC_EVENT(USCMSSKickback)
USC_EVENT(USCMSSKickbackEnd)
USC_EVENT(USCMSSStart)
USC_EVENT(USCMSSStop)
USC_EVENT(USCMSSStopNozero)
USC_EVENT(USCPresserFootIsDown)
USC_EVENT(USCPresserFootIsUp)
USC_EVENT(USCScriptFailed)
USC_EVENT(USCScriptOk)
USC_EVENT(USCStartAccept)
USC_EVENT(USCStartFading)
USC_EVENT(USCStop)
USC_EVENT(USCUMSControlLost)
USC_EVENT(USCUMSResultSoftStop)
USC_EVENT(USCUMSResultStart)
USC_EVENT(USCUMSResultStop)
#undef USC_EVENT

}  // namespace USC
