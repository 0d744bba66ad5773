#include "vfm/ckeycodemapentry.h"

#include <utility>

#include "seri/attributes.h"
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
    SERI::addOptionalAttribute(context, "Priority", priority_, 0);
    SERI::addOptionalAttribute(context, "ActivationOnPressed", activationOnPressed_, false);
    SERI::addCollection(context, "KeyCode", keyCodes_);
    SERI::addAttribute(context, "VirtualFunctionCode", functionCode_);
    SERI::addCollection(context, "XOR_Functions", xorFunctions_);
}

}  // namespace VFM
