/*
 * Describes the on/off flag to the serialisation context as "Active".
 */
#include "pfpi/cmsgpfpcontrolunit.h"

namespace PFPI {

void CMsgPFPControlUnit::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Active", active_);
}

}  // namespace PFPI
