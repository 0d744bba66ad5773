#pragma once
// The combined design's models and actions of the embroidery screen: the size
// and time texts, the design selector, the hoop-position mode and the
// availability of the design operations.
#include <cstddef>
#include <cstdint>

#include "uiceby/cuicebycombineddesign.h"
#include "uici/iuiaction.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifvaluemodel.h"

namespace UICEby {

// A text model over its own buffer, formatted by refresh.
template <size_t N>
class CUICEbyCombinedDesign::CTextModel : public UIF::CUIFSimpleTextPresentationModel {
public:
    explicit CTextModel(CUICEbyCombinedDesign* owner);
    const char* text() const { return text_; }

protected:
    CUICEbyCombinedDesign* owner_;
    char text_[N] = {};
};

// "%d mm" of the extent's width / 10.
class CUICEbyCombinedDesign::CModelDesignWidth : public CTextModel<20> {
public:
    using CTextModel::CTextModel;
    void refresh();
};

// "%d mm" of the extent's height / 10.
class CUICEbyCombinedDesign::CModelDesignHeight : public CTextModel<20> {
public:
    using CTextModel::CTextModel;
    void refresh();
};

// "%dx%d mm".
class CUICEbyCombinedDesign::CModelDesignExtent : public CTextModel<32> {
public:
    using CTextModel::CTextModel;
    void refresh();
};

// "%d min." or "< 1 min.".
class CUICEbyCombinedDesign::CModelStitchingTime : public CTextModel<20> {
public:
    using CTextModel::CTextModel;
    void refresh();
};

// The selected design index (-1 the whole combination), its number as text.
class CUICEbyCombinedDesign::CModelDesignSelector : public UIF::CUIFValueModel {
public:
    // Visible when the selected design carries lettering data.
    class CModelIsLetteringDesign : public UIF::CUIFPresentationModel {
    public:
        explicit CModelIsLetteringDesign(CUICEbyCombinedDesign* owner);
        bool isVisible() override;

    private:
        CUICEbyCombinedDesign* owner_;
    };

    explicit CModelDesignSelector(CUICEbyCombinedDesign* owner);
    ~CModelDesignSelector() override;
    UIF::IUIFTextProvider* textProvider() override;
    bool isActive() override;
    bool isVisible() override;
    float maximum() override;
    float minimum() override { return -1; }
    float value() override;
    void setValue(float v) override;
    void refresh();
    CModelIsLetteringDesign* getModelIsLetteringDesign() const { return lettering_; }

private:
    CUICEbyCombinedDesign* owner_;
    char text_[20] = {};
    UIF::IUIFTextProvider* provider_ = nullptr;
    CModelIsLetteringDesign* lettering_ = nullptr;
};

class CUICEbyCombinedDesign::CModelHoopPosMode : public UIF::CUIFValueModel {
public:
    explicit CModelHoopPosMode(CUICEbyCombinedDesign* owner);
    bool isActive() override;
    bool isVisible() override { return true; }
    float maximum() override { return 1; }
    float minimum() override { return 0; }
    float value() override;
    void setValue(float v) override;

private:
    CUICEbyCombinedDesign* owner_;
};

// Enabled and visible while a condition of the combined design holds.
class CUICEbyCombinedDesign::CModelAvailability : public UIF::CUIFPresentationModel {
public:
    using Condition = bool (*)(CUICEbyCombinedDesign& owner);
    CModelAvailability(CUICEbyCombinedDesign* owner, Condition condition);
    bool isEnabled() override { return condition_(*owner_); }
    bool isVisible() override { return condition_(*owner_); }

private:
    CUICEbyCombinedDesign* owner_;
    Condition condition_;
};

class CUICEbyCombinedDesign::CModelCanDeleteSelectedDesign : public CModelAvailability {
public:
    explicit CModelCanDeleteSelectedDesign(CUICEbyCombinedDesign* owner);
};

class CUICEbyCombinedDesign::CModelCanCloneSelectedDesign : public CModelAvailability {
public:
    explicit CModelCanCloneSelectedDesign(CUICEbyCombinedDesign* owner);
};

class CUICEbyCombinedDesign::CModelHasMultipleStopLayers : public CModelAvailability {
public:
    explicit CModelHasMultipleStopLayers(CUICEbyCombinedDesign* owner);
};

// Visible when the combination holds a design.
class CUICEbyCombinedDesign::CModelHasDesign : public UIF::CUIFPresentationModel {
public:
    explicit CModelHasDesign(CUICEbyCombinedDesign* owner);
    bool isVisible() override;

private:
    CUICEbyCombinedDesign* owner_;
};

// Visible while the design lies beyond the selected hoop (inside false), or while it does not
// (inside true): also without a design or a selected hoop.
class CUICEbyCombinedDesign::CModelInsideHoop : public UIF::CUIFPresentationModel {
public:
    CModelInsideHoop(CUICEbyCombinedDesign* owner, bool inside);
    bool isVisible() override;

private:
    CUICEbyCombinedDesign* owner_;
    bool inside_;
};

class CUICEbyCombinedDesign::CActionDeleteSelectedDesign : public UICI::IUIAction {
public:
    explicit CActionDeleteSelectedDesign(CUICEbyCombinedDesign* owner);
    void performWithValue(float value) override;

private:
    CUICEbyCombinedDesign* owner_;
};

class CUICEbyCombinedDesign::CActionCloneSelectedDesign : public UICI::IUIAction {
public:
    explicit CActionCloneSelectedDesign(CUICEbyCombinedDesign* owner);
    void performWithValue(float value) override;

private:
    CUICEbyCombinedDesign* owner_;
};

}  // namespace UICEby
