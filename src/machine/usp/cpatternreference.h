#pragma once
// A reference to a stored pattern, by its object id: how packed trees of
// format version 2 and below hold their patterns.
#include "seri/ireference.h"

namespace SERI {
class IComplexTypeFactory;
}

namespace USP {

class AElement;

class CPatternReference : public SERI::IReference {
public:
    CPatternReference() : IReference("PatternReference", "Pattern") {}

    SERI::IComplexType* getReferencedObject() override;
    // A new, empty pattern from the element factory (not kept).
    SERI::IComplexType* resolve() override;
    // Keeps a pattern and takes its object id. Anything else comes from a
    // damaged stream: it is refused with an Error trace and nothing is kept.
    void setReferencedObject(SERI::IComplexType* object) override;

    void setElementFactory(SERI::IComplexTypeFactory* factory) { elementFactory_ = factory; }

private:
    SERI::IComplexTypeFactory* elementFactory_ = nullptr;
    AElement* pattern_ = nullptr;
    SERI::IComplexType* resolved_ = nullptr;
};

}  // namespace USP
