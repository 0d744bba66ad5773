#include "usp/cwidthofoperation.h"

#include "usp/aelement.h"

namespace USP {

const std::string& CWidthOfOperation::getDescription() {
    return describeAs("returns the width of the referenced element, i.e. the x-range. this is always positive!");
}

bool CWidthOfOperation::getValue(double& value) {
    AElement* element = getElementPointer().getElement();
    // Other levels refuse the question: a stored pointer may designate one.
    if (element == nullptr || element->getType() != AElement::SEGMENT) return false;
    return element->getWidth(value);
}

}  // namespace USP
