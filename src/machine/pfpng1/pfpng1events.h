#pragma once
// Events of the presser-foot pressure package: the control statechart's four
// events, built on the stack and taken at once, and the over-lift sensor's
// edge, queued from the interrupt to the "PFP" thread.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"

namespace PFPNG1 {

enum : int16_t {
    evPFPFootOverlift_id = 12601,
    evPFPToInPressureRange_id = 31000,
    evPFPToOffPressureRange_id = 31001,
    evPFPToStepperStateChanged_id = 31002,
    evPFPToTimer_id = 31003,
};

class evPFPToInPressureRange : public OMTypedEvent<evPFPToInPressureRange, evPFPToInPressureRange_id> {};
class evPFPToOffPressureRange : public OMTypedEvent<evPFPToOffPressureRange, evPFPToOffPressureRange_id> {};
class evPFPToTimer : public OMTypedEvent<evPFPToTimer, evPFPToTimer_id> {};

// The counter value read at the interrupt and the sensor's level.
class evPFPFootOverlift : public OMTypedEvent<evPFPFootOverlift, evPFPFootOverlift_id, MMU::CEventPool<100>> {
public:
    evPFPFootOverlift(int32_t position, bool level) : position(position), level(level) {}
    int32_t position;
    bool level;
};

}  // namespace PFPNG1
