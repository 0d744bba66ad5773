#pragma once
// Base of every stored configuration of the pressure-control strategies.
#include <cstdint>

#include "seri/icomplextype.h"

namespace PCS {

class CBasePCSConfig : public SERI::IComplexType {
public:
    const char* getClassName() override { return "CBasePCSConfig"; }
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

private:
    uint16_t objectId_ = 1;
};

}  // namespace PCS
