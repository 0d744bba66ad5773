#pragma once
// Loads and publishes the parameter set "TQX_NEEDLE_" + the fitted needle's name.
#include <string>

#include "ccv/ccvtoolloader.h"

namespace CCV {

class CCVNeedleLoader : public CCVToolLoader {
public:
    CCVNeedleLoader();
    bool loadNeedleParameters(const std::string& name) { return load(name); }
};

}  // namespace CCV
