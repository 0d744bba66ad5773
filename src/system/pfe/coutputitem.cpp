#include "pfe/coutputitem.h"

#include <mutex>

namespace PFE {

void COutputItem::doInitialize(SYMI::CConfirmationTokenPtr token) {
    {
        std::lock_guard<std::recursive_mutex> guard(networkLock());
        announce(getItemType(), true, description_, getCachedValue(), factor_, rangeMin_, rangeMax_, unit_);
        initialized_.store(true);
    }
    token = SYMI::CConfirmationTokenPtr();
}

void COutputItem::bindInputs() {
    COutputExpression::bindInputs();
    readItemId(*this);
    description_ = readString("Description");
    factor_ = readFloat("Factor");
    rangeMin_ = readFloat("RangeMin");
    rangeMax_ = readFloat("RangeMax");
    unit_ = readString("Unit");
}

void COutputItem::onValueChanged(double value) {
    if (initialized_.load()) {
        PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedSender::send(getItemId(), value);
    }
}

}  // namespace PFE
