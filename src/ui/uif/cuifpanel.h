#pragma once
// The plain container widget. Two value models scroll it vertically: the scroll model moves the
// whole panel inside its parent when it is taller than the parent's client area, the bitmap
// scroll model moves a tall background bitmap inside the panel.
#include <cstdint>

#include "uif/cuifwidget.h"

namespace UIF {

class CUIFValueModel;

class CUIFPanel : public CUIFWidget {
public:
    // From a pool of blocks of the class's own size; any other size is fatal.
    static void* operator new(size_t size);
    static void operator delete(void* address);
    CUIFPanel(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style);
    CUIFPanel(int16_t x, int16_t y, int16_t width, int16_t height, CUIFPresentationModel* model, uint16_t id,
              uint16_t style);
    ~CUIFPanel() override;

    void drawBitmapDescriptor(peg::PegThing* thing, CUIFBitmapDescriptor* descriptor, IUIFBitmapProvider* provider,
                              const peg::PegRectangle& area, peg::PegRectangle* remaining) override;
    // None while the bitmap scroll model moves the picture.
    peg::PegRectangle backgroundCover() override;
    CUIFPresentationModel* presentationModel() override { return model_; }
    int32_t widgetKind() override { return kPanel; }
    void computeClientRect() override;
    virtual CUIFValueModel* bitmapScrollModel();
    virtual CUIFValueModel* scrollModel();
    void modelChanged() override;

    void setModel(CUIFPresentationModel* model);
    void setBitmapScrollModel(CUIFValueModel* model);
    void setScrollModel(CUIFValueModel* model);
    // Fills the panel with an HTML panel showing the page (inset 3 inside a drawn frame).
    void showHtmlPage(const char* name);

private:
    // The part of the panel below its parent's client area; 0 or less when it fits.
    int32_t overhang() const;
    void resetRange();

    CUIFPresentationModel* model_ = nullptr;
    CUIFValueModel* bitmapScroll_ = nullptr;
    CUIFValueModel* scroll_ = nullptr;
};

}  // namespace UIF
