#pragma once
// What an object describes its attributes to.
#include <cstdint>
#include <string>

namespace SERI {

class ICollectionAttribute;
class CComplexAttribute;
class ISimpleAttribute;

class ISerContext {
public:
    virtual ~ISerContext() = default;
    virtual void begin() {}
    // Format mode: 0 plain, 1 XML environment reader under "root", 2 XML environment writer.
    virtual int32_t getUserData() = 0;
    // True when the input being read holds an attribute of that name.
    virtual bool hasAttribute(const std::string& name) = 0;
    virtual void addCollection(ICollectionAttribute& attribute) = 0;
    virtual void addComplexAttribute(CComplexAttribute& attribute) = 0;
    virtual void addSimpleAttribute(ISimpleAttribute& attribute) = 0;
};

}  // namespace SERI
