#pragma once
// The statechart events of the upper shaft security, raised synchronously on
// its thread (ids from 31000 per class, in alphabetical order).
#include "framework/omtypedevent.h"

namespace USSOM2 {

class toActivateMsg_CUpperShaftSecurity_Event : public OMTypedEvent<toActivateMsg_CUpperShaftSecurity_Event, 31000> {};
class toDeactivateMsg_CUpperShaftSecurity_Event
    : public OMTypedEvent<toDeactivateMsg_CUpperShaftSecurity_Event, 31001> {};
class toKeyRelease_CUpperShaftSecurity_Event : public OMTypedEvent<toKeyRelease_CUpperShaftSecurity_Event, 31002> {};
class toKeySense_CUpperShaftSecurity_Event : public OMTypedEvent<toKeySense_CUpperShaftSecurity_Event, 31003> {};
class toMotorCtrlOff_CUpperShaftSecurity_Event : public OMTypedEvent<toMotorCtrlOff_CUpperShaftSecurity_Event, 31004> {
};
class toMotorCtrlOn_CUpperShaftSecurity_Event : public OMTypedEvent<toMotorCtrlOn_CUpperShaftSecurity_Event, 31005> {};
class toThreadFailed_CUpperShaftSecurity_Event : public OMTypedEvent<toThreadFailed_CUpperShaftSecurity_Event, 31006> {
};

class toStartTrigger_CTriggerMonoFlop_Event : public OMTypedEvent<toStartTrigger_CTriggerMonoFlop_Event, 31000> {};
class toStopTrigger_CTriggerMonoFlop_Event : public OMTypedEvent<toStopTrigger_CTriggerMonoFlop_Event, 31001> {};

}  // namespace USSOM2
