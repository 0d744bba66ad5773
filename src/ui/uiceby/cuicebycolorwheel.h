#pragma once
// The colour wheel: turns the hue of every stop layer of the combined design by the wheel's
// angle and moves its lightness by a second control, both from the colours taken when the
// wheel was started, then gives every layer the nearest thread of the current chart. The wheel
// draws its ring of hues (turned with the angle) or its knob into the widgets that show it.
#include <cstdint>
#include <vector>

#include "uici/iuiaction.h"
#include "uiceby/cbitmapcache.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactionposcb.h"
#include "uif/iuifbitmapprovider.h"

namespace UIF {
class CUIFDefaultValueModel;
class CUIFWidget;
}  // namespace UIF

namespace UICEby {

class CUICEbyThreadBrand;
class IUIEbyThreadDesign;

class CUICEbyColorWheel : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kHlsMax = 252;
    static constexpr int32_t kRgbMax = 255;

    struct Hls {
        int32_t hue;
        int32_t lightness;
        int32_t saturation;
    };
    struct Rgb {
        int32_t red;
        int32_t green;
        int32_t blue;
    };

    // Draws the wheel into the widget that shows it.
    class CDrawer : public UIF::IUIFBitmapProvider {
    public:
        explicit CDrawer(CUICEbyColorWheel* wheel) : wheel_(wheel) {}
        void drawMissing(peg::PegThing* thing) override;
        peg::PegBitmap* pegBitmap() override { return nullptr; }

    private:
        CUICEbyColorWheel* wheel_;
    };

    // 0 starts the wheel (takes the colours), 2 reverts; other numbers do nothing.
    class CAction : public UICI::IUIAction {
    public:
        CAction(CUICEbyColorWheel* wheel, int32_t command) : wheel_(wheel), command_(command) {}
        void performWithValue(float value) override;

    private:
        CUICEbyColorWheel* wheel_;
        int32_t command_;
    };

    // Turns the wheel by the pointer's turn around the widget's centre.
    class CActionTurnWheel : public UIF::IUIFActionPosCB {
    public:
        explicit CActionTurnWheel(CUICEbyColorWheel* wheel) : wheel_(wheel) {}
        void perform(peg::PegThing* source, const UIF::CUIFPosition& position) override;

    private:
        CUICEbyColorWheel* wheel_;
    };

    // Both are required.
    CUICEbyColorWheel(IUIEbyThreadDesign* design, CUICEbyThreadBrand* brand);
    ~CUICEbyColorWheel() override;
    CUICEbyColorWheel(const CUICEbyColorWheel&) = delete;
    CUICEbyColorWheel& operator=(const CUICEbyColorWheel&) = delete;

    float maximum() override { return 1000; }
    float minimum() override { return -1000; }
    float value() override { return angle_; }
    // Stores the angle in [0, 360) and recolours; the same angle again does nothing.
    void setValue(float angle) override;
    UIF::IUIFBitmapProvider* bitmap() override;
    // The ring (without a knob aspect) or the knob (with an icon in the aspect of state 8).
    virtual void drawWheel(UIF::CUIFWidget* widget);

    UICI::IUIAction* createAction(int32_t command);
    CActionTurnWheel* createActionTurnWheel();
    void execute(int32_t command);
    // -0.4 .. 0.4; a change recolours.
    UIF::CUIFDefaultValueModel* getLightnessModel();
    void modelChanged() override { applyColors(); }

    void captureColors();
    void applyColors();

    static float normalizeAngle(float angle);
    static Hls toHls(const Rgb& colour);
    static Rgb toRgb(const Hls& colour);
    // Moves the lightness towards white (x > 0) or black by the share x.
    static int32_t adjustLightness(int32_t lightness, float x);

    const peg::PegBitmap* ringImage() const { return ring_; }

private:
    void dropRing();

    float angle_ = 0;
    std::vector<uint32_t> captured_;
    UIF::CUIFDefaultValueModel* lightness_ = nullptr;
    CDrawer* drawer_ = nullptr;
    IUIEbyThreadDesign* design_;
    CUICEbyThreadBrand* brand_;
    peg::PegBitmap* ring_ = nullptr;
    CBitmapCache cache_;
};

}  // namespace UICEby
