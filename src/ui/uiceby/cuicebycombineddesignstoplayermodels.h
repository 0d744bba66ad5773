#pragma once
// The combined design's stop-layer models of the embroidery screen: the layer
// selector with its list items, the stop-layer mode and the current thread's
// swatch, code and brand.
#include <cstdint>

#include "pari/cmsgparparameterchanged.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycombineddesignmodels.h"
#include "uif/cuifcolorbitmapprovider.h"
#include "uif/cuifvaluemodel.h"

namespace UICEby {

// The current stop layer; "%d" (product layout) or "%d/%d", formatted when asked.
class CUICEbyCombinedDesign::CModelStopLayerSelector : public UIF::CUIFValueModel {
public:
    // One stop layer of the list: tool type, colour swatch, number and thread text.
    class CModelColor : public UIF::CUIFValueModel {
    public:
        CModelColor(CUICEbyCombinedDesign* owner, int32_t layer);
        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFTextProvider* labelText() override;
        UIF::IUIFTextProvider* textProvider() override;
        bool isActive() override;
        bool isVisible() override { return true; }
        void prepareDraw(UIF::CUIFWidget* widget) override;
        bool preparesFill() override { return true; }
        float maximum() override { return 9; }
        float minimum() override { return 0; }
        float value() override;
        int32_t getLayer() const { return layer_; }

    private:
        CUICEbyCombinedDesign* owner_;
        int32_t layer_;
    };
    // The tool type of the current stop layer (0 without one).
    class CModelStopLayerType : public UIF::CUIFValueModel {
    public:
        explicit CModelStopLayerType(CUICEbyCombinedDesign* owner);
        float maximum() override { return 100; }
        float minimum() override { return 0; }
        float value() override;

    private:
        CUICEbyCombinedDesign* owner_;
    };
    // 1 when the current thread's components add up to more than 450.
    class CModelBrightColor : public UIF::CUIFValueModel {
    public:
        explicit CModelBrightColor(CUICEbyCombinedDesign* owner);
        float maximum() override { return 1; }
        float minimum() override { return 0; }
        float value() override;

    private:
        CUICEbyCombinedDesign* owner_;
    };

    explicit CModelStopLayerSelector(CUICEbyCombinedDesign* owner);
    ~CModelStopLayerSelector() override;
    UIF::IUIFTextProvider* textProvider() override;
    bool isActive() override { return false; }
    bool isVisible() override { return true; }
    float maximum() override;
    float minimum() override { return 0; }
    // A new model per request: the list widget that asks owns it.
    UIF::CUIFPresentationModel* modelForValue(float v) override;
    float value() override;
    void setValue(float v) override;
    void refresh();
    CModelBrightColor* getModelBrightColor();
    CModelStopLayerType* getModelStopLayerType();

private:
    CUICEbyCombinedDesign* owner_;
    char text_[20] = {};
    UIF::IUIFTextProvider* provider_ = nullptr;
    CModelBrightColor* bright_ = nullptr;
    CModelStopLayerType* type_ = nullptr;
};

// Stop-layer mode on or off; the stop-layer count as text.
class CUICEbyCombinedDesign::CModelStopLayerMode : public UIF::CUIFValueModel {
public:
    explicit CModelStopLayerMode(CUICEbyCombinedDesign* owner);
    ~CModelStopLayerMode() override;
    UIF::IUIFTextProvider* textProvider() override;
    bool isActive() override;
    bool isVisible() override { return true; }
    float maximum() override { return 1; }
    float minimum() override { return 0; }
    float value() override;
    void setValue(float v) override;
    void refresh();

private:
    CUICEbyCombinedDesign* owner_;
    char text_[20] = {};
    UIF::IUIFTextProvider* provider_ = nullptr;
};

// A 28 x 28 swatch of the current thread's colour with a black frame.
class CUICEbyCombinedDesign::CModelCurrentStopLayerThreadColor : public UIF::CUIFPresentationModel {
public:
    explicit CModelCurrentStopLayerThreadColor(CUICEbyCombinedDesign* owner);
    ~CModelCurrentStopLayerThreadColor() override;
    UIF::IUIFBitmapProvider* bitmap() override;
    void updateBitmap();
    void refresh();

private:
    CUICEbyCombinedDesign* owner_;
    UIF::CUIFColorBitmapProvider* swatch_ = nullptr;
};

// The current thread's code, at most 49 characters.
class CUICEbyCombinedDesign::CModelCurrentStopLayerThreadCode : public CTextModel<52> {
public:
    using CTextModel::CTextModel;
    void refresh();
};

// The current thread's brand, at most 49 characters; announces the cutting
// tool the current stop layer needs (EBY_USE_CUTTING_TOOL).
class CUICEbyCombinedDesign::CModelCurrentStopLayerThreadBrand
    : public CTextModel<52>,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    using CTextModel::CTextModel;
    void refresh();
    void publishNoCuttingTool();

private:
    void publishCuttingTool(int32_t tool);
};

}  // namespace UICEby
