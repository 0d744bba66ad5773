/*
 * Gives each statechart trigger a type of its own, so that a chart can pick its transitions by
 * type, as in chart_.on<Event>. Each class is empty and passes itself and a number to
 * OMTypedEvent; the events carry no data of their own. The numbers are unique only within the
 * group of one receiver and start again at 31000 for the next, so a number alone does not tell
 * which event it is.
 */
#pragma once
// The statechart events of the manual speed sensor and its observers, built on
// the stack and dispatched at once on the sensor's thread.
#include "framework/omtypedevent.h"

namespace MSSOM2 {

// First of the sensor's own group, which runs from 31000 to 31018. A new event here needs a number
// that no other in the group has.
class toMSSButtonPress_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSSButtonPress_CManualSpeedSensor_Event, 31000> {};
class toMSSButtonRelease_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSSButtonRelease_CManualSpeedSensor_Event, 31001> {};
class toMSSKickbackButton_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSSKickbackButton_CManualSpeedSensor_Event, 31002> {};
class toMSSKickbackButtonRelease_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSSKickbackButtonRelease_CManualSpeedSensor_Event, 31003> {};
class toMSSResultAbort_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSSResultAbort_CManualSpeedSensor_Event, 31004> {};
class toMSSResultStart_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSSResultStart_CManualSpeedSensor_Event, 31005> {};
// Has a separate type from the Nozero event below, so the sensor's chart can give the two
// different transitions.
class toMSSResultStop_CManualSpeedSensor_Event : public OMTypedEvent<toMSSResultStop_CManualSpeedSensor_Event, 31006> {
};
class toMSSResultStopNozero_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSSResultStopNozero_CManualSpeedSensor_Event, 31007> {};
class toMSSSliderChange_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSSSliderChange_CManualSpeedSensor_Event, 31008> {};
class toMSSStart_CManualSpeedSensor_Event : public OMTypedEvent<toMSSStart_CManualSpeedSensor_Event, 31009> {};
class toMSSStop_CManualSpeedSensor_Event : public OMTypedEvent<toMSSStop_CManualSpeedSensor_Event, 31010> {};
class toMSS_FC_Connect_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSS_FC_Connect_CManualSpeedSensor_Event, 31011> {};
class toMSS_FC_Disconnect_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSS_FC_Disconnect_CManualSpeedSensor_Event, 31012> {};
class toMSS_FC_Forward_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSS_FC_Forward_CManualSpeedSensor_Event, 31013> {};
class toMSS_FC_Inactive_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSS_FC_Inactive_CManualSpeedSensor_Event, 31014> {};
class toMSS_FC_Kickback_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSS_FC_Kickback_CManualSpeedSensor_Event, 31015> {};
// The number 31016 is not used in this group, so the numbers do not simply count the classes.
class toMSS_FC_Undefined_CManualSpeedSensor_Event
    : public OMTypedEvent<toMSS_FC_Undefined_CManualSpeedSensor_Event, 31017> {};
class toTimeOut_CManualSpeedSensor_Event : public OMTypedEvent<toTimeOut_CManualSpeedSensor_Event, 31018> {};

// The numbers start again here; 31000 to 31002 also belong to events of the sensor, so these must
// go to their own receiver only.
class toPressFC_CFootControlSensorObserver_Event
    : public OMTypedEvent<toPressFC_CFootControlSensorObserver_Event, 31000> {};
class toReleaseFC_CFootControlSensorObserver_Event
    : public OMTypedEvent<toReleaseFC_CFootControlSensorObserver_Event, 31001> {};
class toUSSActive_CFootControlSensorObserver_Event
    : public OMTypedEvent<toUSSActive_CFootControlSensorObserver_Event, 31002> {};

// Sent by onStateEntered. In idle it either forwards the press or starts the wait, depending on
// the security state.
class toButtonPressed_CVFMObserver_Event : public OMTypedEvent<toButtonPressed_CVFMObserver_Event, 31000> {};
// Sent by onStateExited and handled in both states, each time forwarding the exit code and ending
// in idle.
class toButtonReleased_CVFMObserver_Event : public OMTypedEvent<toButtonReleased_CVFMObserver_Event, 31001> {};
// Sent only for a message that reports active security. Only waitUss has a transition for it, so
// in idle it forwards nothing.
class toUSSActivated_CVFMObserver_Event : public OMTypedEvent<toUSSActivated_CVFMObserver_Event, 31002> {};

// A fourth group with its own count from 31000, again overlapping the numbers of the others.
class toButtonPressed_CChangeNeedleStopPosition_Event
    : public OMTypedEvent<toButtonPressed_CChangeNeedleStopPosition_Event, 31000> {};
class toButtonReleased_CChangeNeedleStopPosition_Event
    : public OMTypedEvent<toButtonReleased_CChangeNeedleStopPosition_Event, 31001> {};
class toToggleStopPosition_CChangeNeedleStopPosition_Event
    : public OMTypedEvent<toToggleStopPosition_CChangeNeedleStopPosition_Event, 31002> {};

}  // namespace MSSOM2
