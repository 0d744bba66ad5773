/*
 * Forwards a positioned action to a plain one, dropping the coordinates. The wrapped action is
 * retained from construction to destruction and may be null.
 */
#include "uif/cuifactionpostoactioncb.h"

namespace UIF {

CUIFActionPosToActionCB::CUIFActionPosToActionCB(IUIFActionCB* action) { exchangeRetained(action_, action); }

CUIFActionPosToActionCB::~CUIFActionPosToActionCB() { exchangeRetained(action_, static_cast<IUIFActionCB*>(nullptr)); }

void CUIFActionPosToActionCB::performAt(peg::PegThing* source, int32_t, int32_t) {
    if (action_) action_->perform(source);
}

}  // namespace UIF
