#include "pfei/cmsgpfeitemvaluechanged.h"

#include "platform/clock.h"

namespace PFEI {

CMsgPFEItemValueChanged::CMsgPFEItemValueChanged() : tickCount_(platform::clock::tickCountMs()) {}

CMsgPFEItemValueChanged::CMsgPFEItemValueChanged(const std::string& itemId, double value)
    : itemId_(itemId), value_(value), tickCount_(platform::clock::tickCountMs()) {}

void CMsgPFEItemValueChanged::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "itemId", itemId_);
    MSGI::addAttribute(context, "value", value_);
}

bool CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender::send(const std::string& itemId, double value) {
    bool delivered = false;
    MSGI::IMsgSender::send(new CMsgPFEItemValueChanged(itemId, value), nullptr, &delivered);
    return delivered;
}

}  // namespace PFEI
