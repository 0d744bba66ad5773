/*
 * Stores no state of its own: value() asks for the item's published state at each call, so a
 * message about the item only has to notify the observers.
 */
#include "uicutil/cuimodelconditionitem.h"

#include "ccvi/conditionitems.h"
#include "fatal/assertionfailed.h"

namespace UICUtil {

CUIModelConditionItem::CUIModelConditionItem(const char* name)
    : item_(name != nullptr ? CCVI::getConditionItemNumber(name) : 0) {
    TQX_CHECK(item_ > 0);
}

float CUIModelConditionItem::value() {
    return CCVI::CMsgCCVConditionItemStateChanged::isItemFulfilled(item_) ? 1.0f : 0.0f;
}

void CUIModelConditionItem::onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& message) {
    if (message.getConditionItem() == item_) notifyObservers();
}

}  // namespace UICUtil
