#pragma once
// The manual increment encoders' manager interface ("MIE") and an encoder's handle.
#include <cstdint>

#include "symi/isubsystemmgr.h"

namespace MIEI {

// A typed handle of an encoder; it has no operations.
class IManualIncrementEncoder {};

class IManualIncrementEncoderMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "MIE"; }
    uint32_t getDefaultPriority() const override { return 11; }
    // The first encoder with the code; null for an unknown code and before the create phase.
    virtual IManualIncrementEncoder* getManualIncrementEncoder(uint16_t code) = 0;

    static void registerInstance(IManualIncrementEncoderMGR* manager);  // fatal twice or for null
    static IManualIncrementEncoderMGR* instance();                      // the manager or null
    static void clearInstance();
};

}  // namespace MIEI
