#pragma once
// The keys of a text field: each performs one edit of its model (a null model is fatal).
#include <cstdint>

#include "uici/iuiaction.h"
#include "uicutil/cuimodeltext.h"

namespace UICUtil {

class CUIModelText::CActionAddText : public UICI::IUIAction {
public:
    CActionAddText(CUIModelText* model, const char* text);
    void performWithValue(float value) override;

private:
    CUIModelText* model_;
    const char* text_;
};

class CUIModelText::CActionBackSpace : public UICI::IUIAction {
public:
    explicit CActionBackSpace(CUIModelText* model);
    void performWithValue(float value) override;

private:
    CUIModelText* model_;
};

class CUIModelText::CActionClear : public UICI::IUIAction {
public:
    explicit CActionClear(CUIModelText* model);
    void performWithValue(float value) override;

private:
    CUIModelText* model_;
};

class CUIModelText::CActionFinished : public UICI::IUIAction {
public:
    explicit CActionFinished(CUIModelText* model);
    void performWithValue(float value) override;

private:
    CUIModelText* model_;
};

class CUIModelText::CActionCalculatorOperation : public UICI::IUIAction {
public:
    CActionCalculatorOperation(CUIModelText* model, int32_t code);
    void performWithValue(float value) override;

private:
    CUIModelText* model_;
    int32_t code_;
};

}  // namespace UICUtil
