#pragma once
// "FloatingOutputItem": a shown number (item type 1).
#include "pfe/coutputitem.h"

namespace PFE {

class CFloatingOutputItem : public COutputItem {
public:
    const char* getTypeName() const override { return "FloatingOutputItem"; }
    uint32_t getItemType() const override { return 1; }
};

}  // namespace PFE
