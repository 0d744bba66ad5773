#include "uicutil/cuiactioneditparameter.h"

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "uicutil/iuiwinmsgbox.h"

namespace UICUtil {

void CUIActionEditParameter::performWithValue(float) {
    if (id_ == -1) return;
    // A copy of the last announced parameter, or a new one without value or range.
    const MMU::CRcPtrConst<PARI::CParameter> current = PARI::CMsgPARParameterChanged::getCurrentParameter(id_);
    const IUIWinMsgBox::ParameterPtr edited(current.isNull() ? new PARI::CParameter(static_cast<uint16_t>(id_))
                                                             : PARI::CParameter::clone(current.get()));
    if (IUIWinMsgBox::requestBox(boxKind_, nullptr, edited) != 0) return;
    send(edited.asConst());
}

}  // namespace UICUtil
