#include "usp/cpatternreference.h"

#include "seri/icomplextypefactory.h"
#include "usp/aelement.h"
#include "usp/usptrace.h"

namespace USP {

SERI::IComplexType* CPatternReference::getReferencedObject() { return pattern_; }

SERI::IComplexType* CPatternReference::resolve() {
    resolved_ = elementFactory_ != nullptr ? elementFactory_->create("Pattern") : nullptr;
    return resolved_;
}

void CPatternReference::setReferencedObject(SERI::IComplexType* object) {
    pattern_ = nullptr;
    if (object == nullptr) return;
    auto* element = dynamic_cast<AElement*>(object);
    if (element == nullptr || element->getType() != AElement::PATTERN) {
        trace(TCSI::TL_ERROR, std::string("CPatternReference refused an object of class ") + object->getClassName());
        // Made by resolve and owned by nobody else.
        if (object == resolved_) delete object;
        resolved_ = nullptr;
        return;
    }
    pattern_ = element;
    setReferencedObjectId(element->getObjectId());
}

}  // namespace USP
