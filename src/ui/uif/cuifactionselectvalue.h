#pragma once
// Sets a fixed value on a value model.
#include "uif/iuifactioncb.h"

namespace UIF {

class CUIFValueModel;

class CUIFActionSelectValue : public IUIFActionCB {
public:
    CUIFActionSelectValue(CUIFValueModel* model, float value);
    ~CUIFActionSelectValue() override;
    void perform(peg::PegThing* source) override;

private:
    float value_;
    CUIFValueModel* model_ = nullptr;
};

}  // namespace UIF
