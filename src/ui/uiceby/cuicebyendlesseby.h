#pragma once
// Endless (border) embroidery on top of the combined design and the hoop
// model: fill the hoop with a column of repeats of the combination, with a
// live preview, and link one hooping to the next through one of nine link
// points, with arrow markers stitched at chosen points to align the fabric.
// The owner deletes it. UI thread only.
#include <cstdint>

#include "uepi/citeratoraccess.h"
#include "uepi/cueprect.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"
#include "uiceby/iuiebydesigncb.h"
#include "uiceby/iuiebyhoopcb.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifbitmapprovider.h"

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyModelHoop;

class CUICEbyEndlessEby : public IUIEbyDesignCB, public IUIEbyHoopCB, public UICI::IUIThing, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kLinkPoints = 9;
    static constexpr int32_t kMostRepeats = 80;
    static constexpr const char* kClonedDesignName = "$endless_cloned_design";
    static constexpr const char* kMarkerDesignName = "$endless_marker";
    static constexpr const char* kMarkerBrand = "EndlessMarker";

    struct CPoint {
        int32_t x = 0;
        int32_t y = 0;
        bool operator==(const CPoint& other) const = default;
    };

    // Four whole numbers: value, default, minimum, maximum; not clamped.
    class CValue : public UIF::CUIFValueModel {
    public:
        CValue(int32_t value, int32_t defaultValue, int32_t minimum, int32_t maximum);
        float value() override { return static_cast<float>(value_); }
        float defaultValue() override { return static_cast<float>(default_); }
        float minimum() override { return static_cast<float>(minimum_); }
        float maximum() override { return static_cast<float>(maximum_); }
        bool isActive() override { return value_ != default_; }
        // Stores and notifies only when the whole number changes.
        void setValue(float v) override;
        void setDefaultValue(float v) override;
        void setMaximum(float v) override;
        void setMinimum(float v) override;
        int32_t get() const { return value_; }

    private:
        int32_t value_;
        int32_t default_;
        int32_t minimum_;
        int32_t maximum_;
    };

    // The preview of the filled hoop.
    class CModelFillHoop : public UIF::CUIFDefaultPresentationModel {
    public:
        class CDrawer : public UIF::IUIFBitmapProvider {
        public:
            explicit CDrawer(CModelFillHoop* model);
            void drawMissing(peg::PegThing* thing) override;
            peg::PegBitmap* pegBitmap() override { return nullptr; }

        private:
            CModelFillHoop* model_;
        };

        explicit CModelFillHoop(CUICEbyEndlessEby* owner);
        ~CModelFillHoop() override;
        UIF::IUIFBitmapProvider* bitmap() override;
        CUICEbyEndlessEby* getOwner() const { return owner_; }

    private:
        CUICEbyEndlessEby* owner_;
        CDrawer* drawer_ = nullptr;
    };

    class CActionInitFillHoop : public UICI::IUIAction {
    public:
        explicit CActionInitFillHoop(CUICEbyEndlessEby* owner);
        void performWithValue(float value) override;

    private:
        CUICEbyEndlessEby* owner_;
    };
    class CActionApplyFillHoop : public UICI::IUIAction {
    public:
        explicit CActionApplyFillHoop(CUICEbyEndlessEby* owner);
        void performWithValue(float value) override;

    private:
        CUICEbyEndlessEby* owner_;
    };
    class CActionSelectReferenceLinkPoint : public UICI::IUIAction {
    public:
        CActionSelectReferenceLinkPoint(CUICEbyEndlessEby* owner, int32_t index);
        void performWithValue(float value) override;

    private:
        CUICEbyEndlessEby* owner_;
        int32_t index_;
    };

    CUICEbyEndlessEby(CUICEbyCombinedDesign* design, CUICEbyModelHoop* hoop);
    ~CUICEbyEndlessEby() override;

    bool create() override;

    CValue* getModelRepeatCount() const { return modelRepeatCount_; }
    CValue* getModelSpacing() const { return modelSpacing_; }
    CValue* getModelFitToHoop() const { return modelFitToHoop_; }
    CValue* getModelLinkPoint(int32_t index) const;
    CValue* getModelMarker(int32_t index) const;
    CModelFillHoop* getModelFillHoop();
    UICI::IUIAction* createActionInitFillHoop();
    UICI::IUIAction* createActionApplyFillHoop();
    UICI::IUIAction* createActionSelectReferenceLinkPoint(int32_t index);

    void initFillHoop();
    void applyFillHoop();
    void selectReferenceLinkPoint(int32_t index);
    void prepareEndlessMarkers() {}
    void addEndlessMarkers();
    void drawPreview(peg::PegThing* widget);

    // The part of the hoop a column of repeats may use.
    UEPI::CUepRect getUsableArea();
    // The scale that makes the column fill the usable height (and no more
    // than its width); 1 when that is not positive and finite.
    float computeFitFactor();
    CPoint getLinkEndPoint(int32_t linkPoint, const UEPI::CUepRect& extent) const;
    CPoint getLinkStartPoint(int32_t linkPoint, const UEPI::CUepRect& extent, bool withOffset) const;
    // The arrow of a marker at the link point's start point.
    UEPI::CStitchIteratorAccess createMarkerStitches(int32_t linkPoint, const UEPI::CUepRect& extent) const;

    void onDesignChanged(bool geometryChanged, int reason) override;
    void onSelectedHoopChanged() override;
    void modelChanged() override { refreshFillHoopModel(); }
    void refreshFillHoopModel();

private:
    int32_t startOffset() const;
    bool markerSet(int32_t linkPoint) const;
    // The repeats that fit into the usable height, 1 to the model's maximum;
    // an empty combination counts as one unit high unless emptyIsOne.
    int32_t fittingRepeats(bool emptyIsOne);

    CValue* linkPointModels_[kLinkPoints] = {};
    CValue* markerModels_[kLinkPoints] = {};
    CModelFillHoop* modelFillHoop_ = nullptr;
    CUICEbyCombinedDesign* design_;
    CUICEbyModelHoop* hoop_;
    CValue* modelSpacing_ = nullptr;
    CValue* modelRepeatCount_ = nullptr;
    CValue* modelFitToHoop_ = nullptr;
};

}  // namespace UICEby
