#pragma once
// Helpers shared by the structure edit commands.
#include "usp/aelement.h"

namespace USP {

// Resolves the references of the combination at the element's position.
bool checkReferencesAt(AElement* combination, AElement* element);

}  // namespace USP
