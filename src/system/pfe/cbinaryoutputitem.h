#pragma once
// "BinaryOutputItem": a shown on/off value (item type 0).
#include "pfe/coutputitem.h"

namespace PFE {

class CBinaryOutputItem : public COutputItem {
public:
    const char* getTypeName() const override { return "BinaryOutputItem"; }
    uint32_t getItemType() const override { return 0; }
};

}  // namespace PFE
