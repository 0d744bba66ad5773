#include "pfei/cmsgpfechangeitemvalue.h"

namespace PFEI {

void CMsgPFEChangeItemValue::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "itemId", itemId_);
    MSGI::addAttribute(context, "value", value_);
}

bool CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender::send(const std::string& itemId, double value) {
    bool delivered = false;
    MSGI::IMsgSender::send(new CMsgPFEChangeItemValue(itemId, value), nullptr, &delivered);
    return delivered;
}

}  // namespace PFEI
