#include "usp/editcommandsupport.h"

#include "usp/celementpointer.h"

namespace USP {

bool checkReferencesAt(AElement* combination, AElement* element, AElement* invalidatedOwner) {
    if (combination == nullptr || element == nullptr) return false;
    CElementPointer pointer(element->getRoot(), false);
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    element->getElementPosition(pattern, segment, action);
    pointer.setIndices(pattern, segment, action);
    pointer.setCombination(combination);
    const bool resolved = combination->resolveReferences(pointer, true);
    if (invalidatedOwner != nullptr) invalidatedOwner->invalidateSetup();
    const bool checked = combination->checkReferences();
    return resolved && checked;
}

}  // namespace USP
