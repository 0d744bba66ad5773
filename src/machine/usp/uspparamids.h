#pragma once
// Catalogue ids of the parameters the element tree names, by their catalogue names.
#include "pari/paramids.h"

namespace USP {

using EParamId = PARI::EParamId;
using enum PARI::EParamId;

}  // namespace USP
