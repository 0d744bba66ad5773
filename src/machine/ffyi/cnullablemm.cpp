/*
 * Describes a value that may be missing as a flag and, when present, a number.
 */
#include "ffyi/cnullablemm.h"

#include "seri/attributes.h"

namespace FFYI {

void CNullableMm::describeAttributes(SERI::ISerContext& context) {
    // The flag and number are set from value_ first and value_ is rebuilt from them last, so
    // changes made through the context take effect.
    isNull_ = !value_.has_value();
    raw_ = value_.value_or(0.0);
    SERI::addAttribute(context, "IsNull", isNull_);
    if (!isNull_) SERI::addAttribute(context, "Value", raw_);
    value_ = isNull_ ? std::nullopt : std::optional<double>(raw_);
}

}  // namespace FFYI
