/*
 * Describes the message's one flag to the serialiser under a fixed name.
 */
#include "lmsi/cmsglmsactivate.h"

namespace LMSI {

void CMsgLMSActivate::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "LenghtMeasurementSystemIsActive", active_);
}

}  // namespace LMSI
