#pragma once
// Loads and publishes the parameter set "TQX_STP_" + the fitted stitch plate's name.
#include <string>

#include "ccv/ccvtoolloader.h"

namespace CCV {

class CCVStitchplateLoader : public CCVToolLoader {
public:
    CCVStitchplateLoader();
    bool loadStitchplateParameters(const std::string& name) { return load(name); }
};

}  // namespace CCV
