#include "vfm/ckeycodemapentry.h"

#include <utility>

#include "seri/csimpleattribute.h"
#include "seri/csimplecollection.h"
#include "seri/csimpleoptionalattribute.h"
#include "seri/isercontext.h"

namespace VFM {

CKeyCodeMapEntry::CKeyCodeMapEntry(uint16_t functionCode, bool activationOnPressed, std::vector<uint16_t> keyCodes,
                                   uint16_t priority, std::vector<uint16_t> xorFunctions)
    : functionCode_(functionCode),
      activationOnPressed_(activationOnPressed),
      keyCodes_(std::move(keyCodes)),
      priority_(priority),
      xorFunctions_(std::move(xorFunctions)) {}

void CKeyCodeMapEntry::describeAttributes(SERI::ISerContext& context) {
    // Absent "Priority" and "ActivationOnPressed" read as 0 and false.
    SERI::CSimpleOptionalAttribute<uint16_t> priority("Priority", &priority_, 0);
    SERI::CSimpleOptionalAttribute<bool> activation("ActivationOnPressed", &activationOnPressed_, false);
    SERI::CSimpleCollection<std::vector<uint16_t>> keyCodes("KeyCode", &keyCodes_);
    SERI::CSimpleAttribute<uint16_t> function("VirtualFunctionCode", &functionCode_, true);
    SERI::CSimpleCollection<std::vector<uint16_t>> xorFunctions("XOR_Functions", &xorFunctions_);
    context.addSimpleAttribute(priority);
    context.addSimpleAttribute(activation);
    context.addCollection(keyCodes);
    context.addSimpleAttribute(function);
    context.addCollection(xorFunctions);
}

}  // namespace VFM
