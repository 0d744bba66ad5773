#pragma once
// "BinaryInputItem": a settable on/off value (item type 0).
#include "pfe/cinputitem.h"

namespace PFE {

class CBinaryInputItem : public CInputItem {
public:
    const char* getTypeName() const override { return "BinaryInputItem"; }
    uint32_t getItemType() const override { return 0; }
};

}  // namespace PFE
