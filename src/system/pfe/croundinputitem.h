#pragma once
// "RoundInputItem": a settable fraction of a turn (item type 2).
#include "pfe/cinputitem.h"

namespace PFE {

class CRoundInputItem : public CInputItem {
public:
    const char* getTypeName() const override { return "RoundInputItem"; }
    uint32_t getItemType() const override { return 2; }
};

}  // namespace PFE
