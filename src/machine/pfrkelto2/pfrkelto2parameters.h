#pragma once
// The parameters presser-foot recognition reads and publishes, and the reading
// of a parameter's value.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"

namespace PARI {
class CVariant;
}

namespace PFRKelto2 {

enum : int32_t {
    TQX_CURRENT_PRESSER_FOOT_NAME = 50,
    TQX_PRESSER_FOOT_IS_UP = 54,
    TQX_PRESSER_FOOT_RECOMMENDATION = 217,
    DQP_PRESSER_FOOT_INSTALLED = 248,
    TQX_PRESSER_FOOT_NAME = 350,
    TQX_PRESSER_FOOT_OPTIC_RECOGNIZED = 355,
    TQX_PRESSER_FOOT_POSSIBLE_NAMES = 368,
    TQX_PRESSER_FOOT_RECOGNIZED = 369,
    TQX_LMS_REQUIRED = 372,
};

// The effective value up to the temporary layer; null when there is none.
const PARI::CVariant* effectiveValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
// The last published parameter of the id as a text; false without one.
bool currentText(int32_t id, std::string& text);
// A new parameter with the default value and no limits.
MMU::CRcPtr<PARI::CParameter> makeParameter(int32_t id, PARI::CVariant* defaultValue);

}  // namespace PFRKelto2
