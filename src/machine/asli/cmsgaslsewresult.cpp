/*
 * Describes the result and the finished command's serial number for serialization.
 */
#include "asli/cmsgaslsewresult.h"

namespace ASLI {

void CMsgASLSewResult::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Result", result_);
    MSGI::addAttribute(context, "Id", id_);
}

}  // namespace ASLI
