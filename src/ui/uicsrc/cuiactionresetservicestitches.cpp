#include "uicsrc/cuiactionresetservicestitches.h"

#include <string>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uicutil/iuiwinmsgbox.h"

namespace UICSrc {

namespace {

constexpr int32_t kTextBox = 5;

// A slot holds a note when it has a text: the machine's parameter data give every text
// parameter an empty default, which a slot that was never written still holds.
bool hasValue(int32_t id) {
    const MMU::CRcPtrConst<PARI::CParameter> last = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (last.isNull() || !PARI::parameterHasValue(last, PARI::CParameter::TEMP, true)) return false;
    const PARI::CVariant* value = last->getValue(PARI::CParameter::TEMP, true);
    return !value->isString() || !value->asString().empty();
}

}  // namespace

void CUIActionResetServiceStitches::performWithValue(float) {
    int32_t fill = kFirstNote;
    while (fill <= kLastNote && hasValue(fill)) ++fill;
    if (fill > kLastNote) return;
    const int32_t empty = fill == kLastNote ? kFirstNote : fill + 1;
    MMU::CRcPtr<PARI::CParameter> note(new PARI::CParameter(static_cast<uint16_t>(fill), new PARI::CVariant("")));
    if (UICUtil::IUIWinMsgBox::requestBox(kTextBox, "", note) != 0) return;
    if (!PARI::parameterHasValue(note, PARI::CParameter::TEMP, true)) return;
    const PARI::CVariant* text = note->getValue(PARI::CParameter::TEMP, true);
    if (!text->isString() || text->asString().empty()) return;
    sender_.send(MMU::CRcPtrConst<PARI::CParameter>(note.get()));
    sender_.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(empty))));
    sender_.sendLong(kStitchesOverMaintenance, 0);
}

}  // namespace UICSrc
