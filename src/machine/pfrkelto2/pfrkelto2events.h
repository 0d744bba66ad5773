/*
 * Ties each event class to one id of the enum through the OMTypedEvent template. The classes add
 * no data of their own, so an event says only that something happened, and its type and id are all
 * a handler has to go by.
 */
#pragma once
// Events of the presser-foot id detection, built on the stack by the message
// handlers and taken at once.
#include <cstdint>

#include "framework/omtypedevent.h"

namespace PFRKelto2 {

// The ids run without a gap from 31000 to 31011 and must stay distinct, or two events could not be
// told apart by id. A new one has to fit int16_t, which ends at 32767.
enum : int16_t {
    evPFREnterDQP_id = 31000,
    evPFREnterLMS_id = 31001,
    evPFREnterLMSDetection_id = 31002,
    evPFRLeaveDQP_id = 31003,
    evPFRLeaveIsLMS_id = 31004,
    evPFRLeaveLMS_id = 31005,
    evPFRLeaveLMSDetection_id = 31006,
    evPFRPresserfootDown_id = 31007,
    evPFRPresserfootUp_id = 31008,
    evPFRStartMainDrive_id = 31009,
    evPFRStopMainDrive_id = 31010,
    evPFRTimer_id = 31011,
};

// Each class names itself as the first template argument, so no two events share a base type.
class evPFREnterDQP : public OMTypedEvent<evPFREnterDQP, evPFREnterDQP_id> {};
class evPFREnterLMS : public OMTypedEvent<evPFREnterLMS, evPFREnterLMS_id> {};
class evPFREnterLMSDetection : public OMTypedEvent<evPFREnterLMSDetection, evPFREnterLMSDetection_id> {};
class evPFRLeaveDQP : public OMTypedEvent<evPFRLeaveDQP, evPFRLeaveDQP_id> {};
class evPFRLeaveIsLMS : public OMTypedEvent<evPFRLeaveIsLMS, evPFRLeaveIsLMS_id> {};
class evPFRLeaveLMS : public OMTypedEvent<evPFRLeaveLMS, evPFRLeaveLMS_id> {};
class evPFRLeaveLMSDetection : public OMTypedEvent<evPFRLeaveLMSDetection, evPFRLeaveLMSDetection_id> {};
class evPFRPresserfootDown : public OMTypedEvent<evPFRPresserfootDown, evPFRPresserfootDown_id> {};
class evPFRPresserfootUp : public OMTypedEvent<evPFRPresserfootUp, evPFRPresserfootUp_id> {};
class evPFRStartMainDrive : public OMTypedEvent<evPFRStartMainDrive, evPFRStartMainDrive_id> {};
class evPFRStopMainDrive : public OMTypedEvent<evPFRStopMainDrive, evPFRStopMainDrive_id> {};
class evPFRTimer : public OMTypedEvent<evPFRTimer, evPFRTimer_id> {};

}  // namespace PFRKelto2
