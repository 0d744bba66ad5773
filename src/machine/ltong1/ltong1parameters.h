#pragma once
// The parameters and condition items the observer and its detection use, and
// the reading of a last published parameter.
#include <cstdint>

#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"

namespace LTONG1 {

enum : int32_t {
    SRC_LOWER_THREAD_SIGNAL_C = 80,
    TQX_LOWER_THREAD_MONITOR_IS_ON = 89,
    SRC_LOWER_THREAD_SIGNAL_A = 143,
    SRC_LOWER_THREAD_SIGNAL_B = 144,
    TQX_THREAD_TENSION = 300,
    TQX_LOWER_THREAD_BOBBIN_DETECTED = 328,
    TQX_TIED_ON = 419,
    TQX_THREADLESS_STITCHING = 440,
};

enum : int32_t {
    kLowerBobbinRecognized = 30,
    kLowerThreadInserted = 36,
    kLowerThreadNotInserted = 37,
    kLowerBobbinThreadedCorrectly = 39,
    kLowerThreadLevelOk = 40,
};

// The effective value of the parameter; null when it has none.
const PARI::CVariant* effectiveValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
// The last published value of the id; null when it has none.
const PARI::CVariant* currentValue(int32_t id, MMU::CRcPtrConst<PARI::CParameter>& holder);
// The last published value of the id reads true.
bool isCurrentlyTrue(int32_t id);

}  // namespace LTONG1
