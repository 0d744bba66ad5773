#pragma once
// Creates a serialisable object from its class name.
#include <string>

namespace SERI {

class IComplexType;

class IComplexTypeFactory {
public:
    virtual ~IComplexTypeFactory() = 0;
    // A new object the caller owns, or null for an unknown name.
    virtual IComplexType* create(const std::string& className) = 0;
};

}  // namespace SERI
