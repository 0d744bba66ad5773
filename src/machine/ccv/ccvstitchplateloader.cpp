#include "ccv/ccvstitchplateloader.h"

#include "ccv/ccvparameters.h"

namespace CCV {

CCVStitchplateLoader::CCVStitchplateLoader()
    : CCVToolLoader("TQX_STP_", kStitchPlateName, "Failed to load Stitchplate-Params: ") {}

}  // namespace CCV
