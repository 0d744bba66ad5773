#pragma once
// Parameter id -> help text; ids without one answer a fixed text.
#include <cstdint>
#include <map>
#include <string>

#include "usp/ipropertydescriptiontable.h"

namespace USP {

class CDefaultPropertyDescriptionTable : public IPropertyDescriptionTable {
public:
    const std::string& getPropertyDescription(int32_t parameterId) override;
    virtual ~CDefaultPropertyDescriptionTable() = default;

    // The last text given for an id wins.
    void setPropertyDescription(int32_t parameterId, const char* text);

private:
    std::map<int32_t, std::string> descriptions_;
    std::string defaultText_ = "(no description available for this property)";
};

}  // namespace USP
