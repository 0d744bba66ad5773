#pragma once
// A value model shown as a bar that fills the widget in proportion to the value, or as marker
// bitmaps at the value and the default value. With touch input the pointer sets the value; with
// a marker id it moves the widget of that id along the bar to the value's place.
#include <cstdint>

#include "uif/cuifvaluemodel.h"
#include "uif/cuifwidget.h"

namespace UIF {

class CUIFBarGraph : public CUIFWidget {
public:
    CUIFBarGraph(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style);
    CUIFBarGraph(int16_t x, int16_t y, int16_t width, int16_t height, CUIFValueModel* model, uint16_t id,
                 uint16_t style);
    ~CUIFBarGraph() override;

    int32_t message(const peg::PegMessage& message) override;
    int32_t visualState() override { return 0; }
    CUIFPresentationModel* presentationModel() override { return model_; }
    int32_t widgetKind() override { return kBarGraph; }
    void drawContent() override;
    void drawFrame() override;
    bool fillsOpaque() override { return false; }
    peg::PegRectangle insideFrame(int32_t) override { return {}; }
    virtual void drawBar();
    void modelChanged() override;

    void setModel(CUIFValueModel* model);
    CUIFValueModel* model() const { return model_; }
    void setTouchInput(bool on) { touch_ = on; }
    void setRange(float minimum, float maximum) {
        rangeMin_ = minimum;
        rangeMax_ = maximum;
    }
    void setSpanFromDefault(bool on);
    void setDrawMode(bool markers);
    void setMarkerId(uint16_t id);
    void setMarkDefault(bool on);

    // The explicit range, or the model's while both explicit ends are equal.
    void range(float& minimum, float& maximum);
    void drawMarkers();
    void placeMarker();
    void setValueFromPoint(peg::PegPoint point);

private:
    bool touch_ = false;
    bool spanFromDefault_ = false;
    bool markers_ = false;
    float rangeMin_ = 0;
    uint16_t markerId_ = 0;
    bool markDefault_ = false;
    float rangeMax_ = 0;
    CUIFValueModel* model_ = nullptr;
};

}  // namespace UIF
