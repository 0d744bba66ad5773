#pragma once
// Sets a value model's value to another value model's.
#include "uif/iuifactioncb.h"

namespace UIF {

class CUIFValueModel;

class CUIFActionSelectValueFromModel : public IUIFActionCB {
public:
    CUIFActionSelectValueFromModel(CUIFValueModel* target, CUIFValueModel* source);
    ~CUIFActionSelectValueFromModel() override;
    void perform(peg::PegThing* source) override;

private:
    CUIFValueModel* target_ = nullptr;
    CUIFValueModel* source_ = nullptr;
};

}  // namespace UIF
