#pragma once
// Creates the objects of a stitch pattern tree by class name.
#include <string>

#include "seri/icomplextypefactory.h"

namespace USP {

class AElement;

class IElementFactory : public SERI::IComplexTypeFactory {
public:
    SERI::IComplexType* create(const std::string& className) override = 0;
    virtual AElement* createAction() = 0;
    virtual AElement* createCombination() = 0;
    virtual AElement* createPattern() = 0;
    virtual SERI::IComplexType* createPatternReference() = 0;
    virtual AElement* createSegment() = 0;
    virtual SERI::IComplexTypeFactory* getOperandFactory() = 0;
};

}  // namespace USP
