#include "ccv/ccvneedleloader.h"

#include "ccv/ccvparameters.h"

namespace CCV {

CCVNeedleLoader::CCVNeedleLoader() : CCVToolLoader("TQX_NEEDLE_", kNeedleName, "Failed to load Needle-Params: ") {}

}  // namespace CCV
