#pragma once
// Helpers shared by the toolbox's tests: a count of model notifications and the announcement
// of a parameter value.
#include <cstdint>

#include "mmu/crcptrconst.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uif/cuifmodelcb.h"

namespace uicutil_tests {

struct Notifications : UIF::CUIFModelCB {
    int count = 0;
    void modelChanged() override { ++count; }
};

// Announces a parameter of the id whose DEFAULT is the value (none for null).
inline void announce(int32_t id, PARI::CVariant* value) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
        MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
}

}  // namespace uicutil_tests
