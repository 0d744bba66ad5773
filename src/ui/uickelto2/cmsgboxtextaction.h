#pragma once
// A key of the message box on its text model: appends its text (referred to, not copied),
// removes the last character or character reference, or clears the text.
#include <cstdint>

#include "uif/iuifactioncb.h"

namespace UICUtil {
class CUIModelText;
}

namespace UICKelto2 {

class CMsgBoxTextAction : public UIF::IUIFActionCB {
public:
    enum EOperation : int32_t { kAdd = 0, kBackSpace = 1, kClear = 2 };

    // A null model is fatal; the model is retained.
    CMsgBoxTextAction(UICUtil::CUIModelText* model, EOperation operation, const char* text = nullptr);
    ~CMsgBoxTextAction() override;
    void perform(peg::PegThing* source) override;

private:
    UICUtil::CUIModelText* model_;
    EOperation operation_;
    const char* text_;
};

}  // namespace UICKelto2
