#pragma once
// Creates attributes and expressions by their type names in the namespace file.
#include <map>
#include <string>

#include "seri/icomplextypefactory.h"

namespace PFE {

class CExpressionFactory : public SERI::IComplexTypeFactory {
public:
    using Creator = SERI::IComplexType* (*)();

    static CExpressionFactory& instance();

    // A new object of the type; fatal after an Error trace for a name outside the table.
    SERI::IComplexType* create(const std::string& typeName) override;
    // Whether the name is in the table.
    bool knows(const std::string& typeName) const;

private:
    CExpressionFactory();
    std::map<std::string, Creator> creators_;
};

}  // namespace PFE
