#pragma once
// Helpers shared by the structure edit commands.
#include "usp/aelement.h"

namespace USP {

// Resolves the references of the combination at the element's position, then
// checks the combination's references (both always run); true when both hold.
// A given owner's setup is invalidated between the two.
bool checkReferencesAt(AElement* combination, AElement* element, AElement* invalidatedOwner = nullptr);

}  // namespace USP
