/*
 * Lists the answer's four fields by attribute name for a serializing context, in the order of the
 * constructor.
 */
#include "umsi/cmsgumsresult.h"

namespace UMSI {

void CMsgUMSResult::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Id", id_);
    MSGI::addAttribute(context, "State", state_);
    MSGI::addAttribute(context, "Left", left_);
    MSGI::addAttribute(context, "Reason", reason_);
}

}  // namespace UMSI
