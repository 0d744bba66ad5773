/*
 * Gives the regulation's events a type and a number each. The classes carry no data: the type
 * alone is the message.
 */
#pragma once
// The events of the tension regulation, built on the stack and dispatched at
// once by the handler that raises them.
#include "framework/omtypedevent.h"

namespace TTANG1 {

// The class names itself as the first template argument, which ties the base to this concrete
// type. A copied declaration needs both its first argument and its number changed.
class toBurnIn_CRegulation_Event : public OMTypedEvent<toBurnIn_CRegulation_Event, 31000> {};
class toCommunicationTimeout_CRegulation_Event : public OMTypedEvent<toCommunicationTimeout_CRegulation_Event, 31001> {
};
class toControl_CRegulation_Event : public OMTypedEvent<toControl_CRegulation_Event, 31002> {};
class toControlTimeout_CRegulation_Event : public OMTypedEvent<toControlTimeout_CRegulation_Event, 31003> {};
class toEnd_CRegulation_Event : public OMTypedEvent<toEnd_CRegulation_Event, 31004> {};
class toLoadNextCalibrationPoint_CRegulation_Event
    : public OMTypedEvent<toLoadNextCalibrationPoint_CRegulation_Event, 31005> {};
class toMeasureFinished_CRegulation_Event : public OMTypedEvent<toMeasureFinished_CRegulation_Event, 31006> {};
class toSrcThreadTensionSubmodeLeft_CRegulation_Event
    : public OMTypedEvent<toSrcThreadTensionSubmodeLeft_CRegulation_Event, 31007> {};
class toStart_CRegulation_Event : public OMTypedEvent<toStart_CRegulation_Event, 31008> {};
class toTerminate_CRegulation_Event : public OMTypedEvent<toTerminate_CRegulation_Event, 31009> {};
// The sequence skips 31010, so the numbers cannot be taken as consecutive.
class toUserInterrupted_CRegulation_Event : public OMTypedEvent<toUserInterrupted_CRegulation_Event, 31011> {};

}  // namespace TTANG1
