#pragma once
// "FloatingInputItem": a settable number (item type 1).
#include "pfe/cinputitem.h"

namespace PFE {

class CFloatingInputItem : public CInputItem {
public:
    const char* getTypeName() const override { return "FloatingInputItem"; }
    uint32_t getItemType() const override { return 1; }
};

}  // namespace PFE
