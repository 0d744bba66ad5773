#pragma once
// The models and the action nested in the embroidery control: what the
// stitch-out screens show of the control's counters and settings, and how the
// operator's input on them comes back as control operations or parameter
// change requests. Each holds its control (a null control is fatal) and lives
// on the UI thread.
#include <cstdint>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "uepi/iuepprogresscb.h"
#include "uiceby/cuicebycontrol.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactioncb.h"

namespace UEPI {
class IUepStopWorkCB;
}

namespace UIF {
class CUIFSimpleTextProvider;
class CUIFWidget;
}  // namespace UIF

namespace UICEby {

// Hands the number the operator types to the catalogue search.
class CUICEbyControl::CSelectDesignByNumberCB : public UICUtil::CUIModelText::ITextCB {
public:
    explicit CSelectDesignByNumberCB(CUICEbyControl* control);
    void onValueChanged(float value) override;
    void onValueAccepted(float value) override;

private:
    CUICEbyControl* control_;
};

// A value model whose text is the control's own buffer, shown without copying.
class CUICEbyControlTextValueModel : public UIF::CUIFValueModel {
public:
    ~CUICEbyControlTextValueModel() override;
    UIF::IUIFTextProvider* textProvider() override;
    const char* text() const { return buffer_; }

protected:
    explicit CUICEbyControlTextValueModel(CUICEbyControl* control);
    CUICEbyControl* control_;
    char buffer_[32] = {};

private:
    UIF::CUIFSimpleTextProvider* provider_ = nullptr;
};

// The stitches skipped since the last status; setting it skips stitches.
class CUICEbyControl::CModelSkipStitches : public CUICEbyControlTextValueModel {
public:
    explicit CModelSkipStitches(CUICEbyControl* control);
    float defaultValue() override { return 0; }
    float value() override { return static_cast<float>(control_->getSkipStitchCount()); }
    bool isActive() override { return value() != 0; }
    void setValue(float value) override;
    void updateText();
};

// Remaining minutes: "%d min.", or "<1 min." for none.
class CUICEbyControlTimeModel : public UIF::CUIFSimpleTextPresentationModel {
public:
    void updateText();
    const char* text() const { return buffer_; }

protected:
    CUICEbyControlTimeModel(CUICEbyControl* control, bool total);

private:
    CUICEbyControl* control_;
    bool total_;
    char buffer_[20] = {};
};

class CUICEbyControl::CModelTotalRemainingStitchingTime : public CUICEbyControlTimeModel {
public:
    explicit CModelTotalRemainingStitchingTime(CUICEbyControl* control) : CUICEbyControlTimeModel(control, true) {}
};

class CUICEbyControl::CModelLayerRemainingStitchingTime : public CUICEbyControlTimeModel {
public:
    explicit CModelLayerRemainingStitchingTime(CUICEbyControl* control) : CUICEbyControlTimeModel(control, false) {}
};

// The current stitch in the whole combination: "%d / %d". The bar shows the
// text's two numbers.
class CUICEbyControl::CModelTotalRemainingStitches : public CUICEbyControlTextValueModel {
public:
    explicit CModelTotalRemainingStitches(CUICEbyControl* control);
    float minimum() override { return 0; }
    float maximum() override;
    float value() override;
    void updateText();

private:
    // The text's numbers: the current stitch's position and the stitches it counts among.
    struct Count {
        int32_t shown = 0;
        int32_t of = 0;
    };
    Count count();
};

// The current stitch in its stop layer: "%d / %d" in the layer's thread colour.
// The value counts from the layer's first stitch in the hoop (0 there); the range
// spans the layer as the text counts it, so that the bar shows the text's numbers
// (0 to 0 while the layer holds no stitches).
class CUICEbyControl::CModelLayerRemainingStitches : public CUICEbyControlTextValueModel {
public:
    explicit CModelLayerRemainingStitches(CUICEbyControl* control);
    float minimum() override;
    float maximum() override;
    float value() override;
    void prepareDraw(UIF::CUIFWidget* widget) override;
    bool preparesFill() override { return true; }
    void updateText();

private:
    // The text's numbers, and the position the text gives the layer's first stitch in the hoop.
    struct Count {
        int32_t shown = 0;
        int32_t of = 0;
        int32_t start = 0;
    };
    Count count();
};

class CUICEbyControl::CModelTutorialIsActive : public UIF::CUIFValueModel {
public:
    explicit CModelTutorialIsActive(CUICEbyControl* control);
    float defaultValue() override { return 0; }
    float minimum() override { return 0; }
    float maximum() override { return 1; }
    float value() override { return control_->isTutorialActive() ? 1.0f : 0.0f; }
    // Above 0 toggles the tutorial, anything else ends it.
    void setValue(float value) override;
    void notify() { notifyObservers(); }

private:
    CUICEbyControl* control_;
};

// The progress of a stitch recalculation; its end becomes OK or Escape.
class CUICEbyControl::CModelRecalculateStitchesProgress : public UIF::CUIFValueModel, public UEPI::IUepProgressCB {
public:
    explicit CModelRecalculateStitchesProgress(CUICEbyControl* control);
    float minimum() override { return 0; }
    float maximum() override { return 100; }
    float value() override { return static_cast<float>(progress_); }
    void onProgress(int percent) override;
    void onFinished(bool success) override;
    void setStopWork(UEPI::IUepStopWorkCB* stop) { stop_ = stop; }
    UEPI::IUepStopWorkCB* getStopWork() const { return stop_; }
    void stopWork();

private:
    int32_t progress_ = 0;
    CUICEbyControl* control_;
    UEPI::IUepStopWorkCB* stop_ = nullptr;
};

// Whether module calibration may start: one flag for the whole program.
class CUICEbyControl::CModelCalibrateAllowed : public UIF::CUIFDefaultPresentationModel {
public:
    static CModelCalibrateAllowed* instance();
    // Notifies the instance's observers when there is one.
    static void setAllowed(bool allowed);
    static bool isAllowed();
    bool isEnabled() override { return isAllowed(); }
    // Lives until the program ends.
    void retain() override {}
    void release() override {}
};

// "EBY_INSERT_BASTING_STITCHES": 0 none, 1 around the designs, 2 along the hoop.
class CUICEbyControl::CModelAddBastingStitches
    : public UIF::CUIFValueModel,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
      public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    explicit CModelAddBastingStitches(CUICEbyControl* control);
    float defaultValue() override { return 0; }
    float minimum() override { return 0; }
    float maximum() override { return 2; }
    float value() override;
    bool isActive() override { return value() != 0; }
    // A change and a save request every time.
    void setValue(float value) override;
    // Every announcement, also a repeated one, sets the design's basting stitches anew.
    void onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

private:
    CUICEbyControl* control_;
    UICI::CUIParamAnnouncements announcements_;
};

// "EBY_RESEQUENCE_COLOR_LAYERS": join the stop layers of like colour.
class CUICEbyControl::CModelResequenceColorLayers
    : public UIF::CUIFValueModel,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
      public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    explicit CModelResequenceColorLayers(CUICEbyControl* control);
    float defaultValue() override { return 0; }
    float minimum() override { return 0; }
    float maximum() override { return 1; }
    float value() override;
    bool isActive() override { return value() != 0; }
    bool isVisible() override { return visible_; }
    void setValue(float value) override;
    // The given value is ignored: visible while the combination can be resequenced.
    void setDefaultValue(float value) override;
    // Every announcement, also a repeated one, resequences the design's layers anew.
    void onParameterAnnounced(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

private:
    CUICEbyControl* control_;
    UICI::CUIParamAnnouncements announcements_;
    bool visible_ = true;
};

// Shows another embroidery screen.
class CUICEbyControl::CActionSetMode : public UIF::IUIFActionCB {
public:
    CActionSetMode(CUICEbyControl* control, int32_t screen);
    void perform(peg::PegThing* source) override;

private:
    CUICEbyControl* control_;
    int32_t screen_;
};

}  // namespace UICEby
