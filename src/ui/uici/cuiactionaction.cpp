/*
 * Keeps a counted reference to an action for its own lifetime and performs it whatever the value;
 * a null action does nothing.
 */
#include "uici/cuiactionaction.h"

namespace UICI {

CUIActionAction::CUIActionAction(UIF::IUIFActionCB* action) : action_(action) {
    if (action_) action_->retain();
}

CUIActionAction::~CUIActionAction() {
    if (action_) action_->release();
}

void CUIActionAction::performWithValue(float) {
    if (action_) action_->perform(nullptr);
}

}  // namespace UICI
