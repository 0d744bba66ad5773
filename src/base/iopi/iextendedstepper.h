#pragma once
// A stepper that also runs multi-step sequences.
#include <cstdint>

#include "iopi/istepper.h"

namespace IOPI {

// One entry of a multi-step sequence.
struct CMultiStepEntry {
    uint16_t stepTimeUs = 0;
};

class IExtendedStepper : public IStepper {
public:
    // Runs the entries repetitions times, each entry one step of stepType in
    // the given direction, from phase when setPhase; done's onInterrupt at the
    // end (done may be null). The reserved arguments are ignored.
    virtual bool executeMultiStep(IInterruptCB* done, const CMultiStepEntry* entries, uint32_t entryCount,
                                  int32_t stepType, int32_t reserved, bool forward, uint32_t repetitions, bool setPhase,
                                  int32_t phase, int32_t reserved2, int32_t reserved3) = 0;

    // Null for null and for a point of another kind.
    static IExtendedStepper* fromIOPoint(IIOPoint* point) { return dynamic_cast<IExtendedStepper*>(point); }
};

}  // namespace IOPI
