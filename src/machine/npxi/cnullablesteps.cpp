#include "npxi/cnullablesteps.h"

#include "seri/attributes.h"

namespace NPXI {

void CNullableSteps::describeAttributes(SERI::ISerContext& context) {
    // One message may be written on several threads at once: the members
    // change only when a reading streamer fills them.
    SERI::addAttribute(context, "IsNull", isNull_);
    if (!isNull_) SERI::addAttribute(context, "Value", raw_);
    const std::optional<int32_t> value = isNull_ ? std::nullopt : std::optional<int32_t>(raw_);
    if (value_ != value) value_ = value;
}

}  // namespace NPXI
