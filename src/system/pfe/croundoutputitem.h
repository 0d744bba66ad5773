#pragma once
// "RoundOutputItem": a shown fraction of a turn (item type 2).
#include "pfe/coutputitem.h"

namespace PFE {

class CRoundOutputItem : public COutputItem {
public:
    const char* getTypeName() const override { return "RoundOutputItem"; }
    uint32_t getItemType() const override { return 2; }
};

}  // namespace PFE
