#include "ccvi/cmsgccvlimit.h"

namespace CCVI {

void CMsgCCVLimit::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Name", name_);
    MSGI::addAttribute(context, "Value", value_);
    MSGI::addAttribute(context, "Set", set_);
    MSGI::addAttribute(context, "Max", max_);
}

}  // namespace CCVI
