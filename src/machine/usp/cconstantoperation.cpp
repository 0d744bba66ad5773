/*
 * Passes the stored constant to the serialization context as "Value".
 */
#include "usp/cconstantoperation.h"

#include "seri/attributes.h"

namespace USP {

void CConstantOperation::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Value", value_);
}

}  // namespace USP
