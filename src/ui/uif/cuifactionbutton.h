#pragma once
// A button over a presentation model whose click performs its click actions. Its memory comes
// from a pool of blocks of its own size.
#include "uif/cuifbutton.h"

namespace UIF {

class CUIFActionButton : public CUIFButton {
public:
    CUIFActionButton(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style);
    CUIFActionButton(int16_t x, int16_t y, int16_t width, int16_t height, CUIFPresentationModel* model, uint16_t id,
                     uint16_t style);
    ~CUIFActionButton() override;

    static void* operator new(size_t size);
    static void operator delete(void* address);

    void setModel(CUIFPresentationModel* model);
    CUIFPresentationModel* presentationModel() override { return model_; }
    int32_t widgetKind() override { return kActionButton; }

private:
    CUIFPresentationModel* model_ = nullptr;
};

}  // namespace UIF
