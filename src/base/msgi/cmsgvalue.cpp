/*
 * Describes a named value as two attributes, name before value.
 */
#include "msgi/cmsgvalue.h"

namespace MSGI {

void CMsgValue::describeAttributes(SERI::ISerContext& context) {
    addAttribute(context, "Name", name_);
    addAttribute(context, "Value", value_);
}

}  // namespace MSGI
