/*
 * Describes the message's one count difference to the serialiser under a fixed name.
 */
#include "lmsi/cmsglmsvaluechanged.h"

namespace LMSI {

void CMsgLMSValueChanged::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Delta", delta_);
}

}  // namespace LMSI
