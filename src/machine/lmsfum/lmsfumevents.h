/*
 * Gives each event class its own id and an event pool with the size argument 8. Two classes carry
 * values, which are passed to the constructor and read as public members; the others are bare
 * signals whose arrival is the whole message. A new event needs both a free id in the enum and a
 * class that names it.
 */
#pragma once
// Events of the buttonhole calibration, queued to its thread.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace LMSFum {

// The ids have to differ, because they tell the events apart. They must also fit int16_t, whose
// highest value is 32767.
enum : int16_t {
    evLMSFumConditionNotValid_id = 22201,
    evLMSFumConditionsValid_id = 22202,
    evLMSFumCheckPreconditions_id = 22203,
    evLMSFumStepperRangeIs_id = 22204,
    evLMSFumCalibrationCanceled_id = 22205,
    evTerminateCalibration_id = 22206,
    evLMSFumUnregistered_id = 22207,
    evLMSSensitivityChange_id = 22208,  // never sent
    evLMSOnMoveDone_id = 22209,
};

class evLMSFumConditionNotValid
    : public OMTypedEvent<evLMSFumConditionNotValid, evLMSFumConditionNotValid_id, MMU::CEventPool<8>> {};
class evLMSFumConditionsValid
    : public OMTypedEvent<evLMSFumConditionsValid, evLMSFumConditionsValid_id, MMU::CEventPool<8>> {};
class evLMSFumCheckPreconditions
    : public OMTypedEvent<evLMSFumCheckPreconditions, evLMSFumCheckPreconditions_id, MMU::CEventPool<8>> {};
class evLMSFumStepperRangeIs
    : public OMTypedEvent<evLMSFumStepperRangeIs, evLMSFumStepperRangeIs_id, MMU::CEventPool<8>> {
public:
    // Both ends are stored as given; their order is up to the sender.
    evLMSFumStepperRangeIs(int32_t lowest, int32_t highest) : lowest(lowest), highest(highest) {}
    int32_t lowest;
    int32_t highest;
};
class evLMSFumCalibrationCanceled
    : public OMTypedEvent<evLMSFumCalibrationCanceled, evLMSFumCalibrationCanceled_id, MMU::CEventPool<8>> {};
class evTerminateCalibration
    : public OMTypedEvent<evTerminateCalibration, evTerminateCalibration_id, MMU::CEventPool<8>> {};
class evLMSFumUnregistered : public OMTypedEvent<evLMSFumUnregistered, evLMSFumUnregistered_id, MMU::CEventPool<8>> {};
class evLMSSensitivityChange
    : public OMTypedEvent<evLMSSensitivityChange, evLMSSensitivityChange_id, MMU::CEventPool<8>> {
public:
    // explicit keeps a bare integer from turning into an event unnoticed.
    explicit evLMSSensitivityChange(int32_t value) : value(value) {}
    int32_t value;
};
class evLMSOnMoveDone : public OMTypedEvent<evLMSOnMoveDone, evLMSOnMoveDone_id, MMU::CEventPool<8>> {};

}  // namespace LMSFum
