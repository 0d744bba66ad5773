#pragma once
// Takes the place of a stored element of a class its reader does not make: it
// reads nothing, so the element is passed over and the collection or owner drops it.
#include <cstdint>
#include <string>
#include <utility>

#include "seri/icomplextype.h"

namespace EMMCmd {

class CLeftOutObject : public SERI::IComplexType {
public:
    explicit CLeftOutObject(std::string className) : className_(std::move(className)) {}
    const char* getClassName() override { return className_.c_str(); }
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

private:
    std::string className_;
};

}  // namespace EMMCmd
