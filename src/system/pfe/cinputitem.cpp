#include "pfe/cinputitem.h"

namespace PFE {

void CInputItem::doInitialize(SYMI::CConfirmationTokenPtr token) {
    subscribe(getItemId());
    announce(getItemType(), false, std::string(), 0, 0, 0, 0, std::string());
    token = SYMI::CConfirmationTokenPtr();
}

void CInputItem::bindInputs() {
    CInputExpression::bindInputs();
    readItemId(*this);
}

void CInputItem::onMsgPFEChangeItemValue(const PFEI::CMsgPFEChangeItemValue& message) {
    if (message.getItemId() == getItemId()) changeValue(message.getValue());
}

}  // namespace PFE
