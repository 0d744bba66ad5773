#include "kwli/cmsgkwlappconnected.h"

namespace KWLI {

void CMsgKWLAppConnected::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "App", app_);
    MSGI::addAttribute(context, "Connected", connected_);
}

}  // namespace KWLI
