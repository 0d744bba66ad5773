#include "usp/cheightofoperation.h"

#include "usp/aelement.h"

namespace USP {

const std::string& CHeightOfOperation::getDescription() {
    return describeAs("returns the height of the referenced element, i.e. the y-extent.");
}

bool CHeightOfOperation::getValue(double& value) {
    AElement* element = getElementPointer().getElement();
    // Other levels refuse the question: a stored pointer may designate one.
    if (element == nullptr || element->getType() != AElement::SEGMENT) return false;
    return element->getHeight(value);
}

}  // namespace USP
