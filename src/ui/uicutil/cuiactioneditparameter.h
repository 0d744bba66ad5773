#pragma once
// Edits a parameter in a modal message box of the given kind and requests the edited
// parameter when the box is confirmed. An id of -1 is no parameter.
#include <cstdint>

#include "pari/cmsgparchangeparameter.h"
#include "uici/iuiaction.h"

namespace UICUtil {

class CUIActionEditParameter : public UICI::IUIAction,
                               public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    CUIActionEditParameter(int32_t id, int32_t boxKind) : id_(id), boxKind_(boxKind) {}
    void performWithValue(float value) override;

private:
    int32_t id_;
    int32_t boxKind_;
};

}  // namespace UICUtil
