#pragma once
// A pointer line from the widget's centre at the angle another value model
// holds, in degrees: at the angle offset it points straight up, and it turns
// clockwise as the value grows.
#include <cstdint>

#include "peg/pegrecords.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifbitmapprovider.h"

namespace UICUtil {

class CUIModelPointer : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    // Draws the pointer instead of a picture.
    class CAngleDrawer : public UIF::IUIFBitmapProvider {
    public:
        struct Line {
            peg::PegPoint from;
            peg::PegPoint to;
        };

        // Fatal for a null model.
        CAngleDrawer(UIF::CUIFValueModel* valueModel, float angleOffset);

        void drawMissing(peg::PegThing* thing) override;
        peg::PegBitmap* pegBitmap() override { return nullptr; }
        // The pointer in the rectangle for the model's current value.
        Line line(const peg::PegRectangle& rect);

    private:
        float angleOffset_;
        UIF::CUIFValueModel* valueModel_;
    };

    // Fatal for a null model.
    CUIModelPointer(UIF::CUIFValueModel* valueModel, float angleOffset);
    ~CUIModelPointer() override;

    // The angle drawer, made on first use.
    UIF::IUIFBitmapProvider* bitmap() override;
    bool isVisible() override { return valueModel_->isVisible(); }
    void modelChanged() override { notifyObservers(); }

private:
    float angleOffset_;
    CAngleDrawer* drawer_ = nullptr;
    UIF::CUIFValueModel* valueModel_;
};

}  // namespace UICUtil
