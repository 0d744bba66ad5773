#pragma once
// A button over a value model: steps the value (accelerating while held), selects a fixed
// value or resets it to its default. Its memory comes from a pool of blocks of its own size.
#include "uif/cuifbutton.h"

namespace UIF {

class CUIFValueModel;

class CUIFValueButton : public CUIFButton {
public:
    enum : int32_t { kModeStep = 0, kModeSelect = 1, kModeReset = 2 };
    // Steps per click by the repeat counter (counters above 9 use the last entry).
    static constexpr int32_t kAcceleration[10] = {1, 1, 1, 2, 3, 4, 6, 8, 9, 10};

    CUIFValueButton(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style);
    CUIFValueButton(int16_t x, int16_t y, int16_t width, int16_t height, CUIFValueModel* model, uint16_t id,
                    uint16_t style);
    ~CUIFValueButton() override;

    static void* operator new(size_t size);
    static void operator delete(void* address);

    void setStep(float step) { step_ = step; }
    void setMode(int32_t mode) { mode_ = mode; }
    void setSelectValue(float value) {
        select_ = value;
        mode_ = kModeSelect;
    }
    void setWrap(bool wrap) { wrap_ = wrap; }
    void setValueModel(CUIFValueModel* model);
    CUIFValueModel* valueModel() const { return model_; }

    CUIFPresentationModel* presentationModel() override;
    int32_t widgetKind() override { return kValueButton; }
    bool isEnabled() override;
    bool isActive() override;
    void click(int32_t repeatCount) override;
    void onLongPress() override;

    // Two values differ when the integer part of their distance x 10000 is not 0.
    static bool differ(float a, float b);

private:
    bool wrap_ = true;
    float step_ = 1.0f;
    int32_t mode_ = kModeStep;
    float select_ = 0;
    CUIFValueModel* model_ = nullptr;
};

}  // namespace UIF
