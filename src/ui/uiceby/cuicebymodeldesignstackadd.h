#pragma once
// The designs of the combination as a stack of perspective thumbnails in the
// view that adds designs, with an extra entry after the last design that
// stands for adding one. One instance per process. Thumbnails are rendered
// once into bitmaps and rendered again only after a change that concerns
// them. UI thread only.
#include <cstdint>
#include <vector>

#include "uiceby/iuiebydesigncb.h"
#include "uif/cuifpresentationmodel.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactioncb.h"
#include "uif/iuifbitmapprovider.h"

namespace UIF {
class IUIFTextProvider;
}

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyControl;

class CUICEbyModelDesignStackAdd : public UIF::CUIFValueModel, public IUIEbyDesignCB {
public:
    class CModelDesign : public UIF::CUIFPresentationModel, public IUIEbyDesignCB {
    public:
        class CDesignDrawer : public UIF::IUIFBitmapProvider {
        public:
            CDesignDrawer(CUICEbyCombinedDesign* design, int32_t index);
            ~CDesignDrawer() override;
            // Renders the thumbnail once; a second render is a failed check.
            void drawMissing(peg::PegThing* thing) override;
            peg::PegBitmap* pegBitmap() override { return thumbnail_; }

        private:
            peg::PegBitmap* thumbnail_ = nullptr;
            int32_t index_;
            CUICEbyCombinedDesign* design_;
        };

        CModelDesign(CUICEbyCombinedDesign* design, int32_t index);
        ~CModelDesign() override;
        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFTextProvider* textProvider() override;
        // The add entry is shown in its selected look.
        bool isSelected() override;
        bool isActive() override;
        bool isVisible() override { return true; }
        void onDesignChanged(bool geometryChanged, int reason) override;
        bool hasThumbnailDrawer() const { return drawer_ != nullptr; }

    private:
        int32_t index_;
        CDesignDrawer* drawer_ = nullptr;
        CUICEbyCombinedDesign* design_;
        UIF::IUIFTextProvider* label_ = nullptr;
    };

    // Arms its target as the add action.
    class CActionAddDesign : public UIF::IUIFActionCB {
    public:
        CActionAddDesign(CUICEbyModelDesignStackAdd* stack, UIF::IUIFActionCB* target);
        ~CActionAddDesign() override;
        void perform(peg::PegThing* source) override;

    private:
        CUICEbyModelDesignStackAdd* stack_;
        UIF::IUIFActionCB* target_;
    };
    // Steps to the next (0) or previous (1) design.
    class CActionSelectDesign : public UIF::IUIFActionCB {
    public:
        CActionSelectDesign(CUICEbyModelDesignStackAdd* stack, int32_t direction);
        void perform(peg::PegThing* source) override;

    private:
        int32_t direction_;
        CUICEbyModelDesignStackAdd* stack_;
    };
    // Whether such a step is possible.
    class CModelCanSelectDesign : public UIF::CUIFPresentationModel, public IUIEbyDesignCB {
    public:
        CModelCanSelectDesign(CUICEbyCombinedDesign* design, int32_t direction);
        ~CModelCanSelectDesign() override;
        bool isEnabled() override;
        void onDesignChanged(bool geometryChanged, int reason) override;

    private:
        int32_t direction_;
        CUICEbyCombinedDesign* design_;
    };

    static CUICEbyModelDesignStackAdd* sInstance;
    // Performed when the add entry is chosen; none at start.
    static UIF::IUIFActionCB* sAddAction;

    // The one instance, made on the first call; later arguments are ignored.
    static CUICEbyModelDesignStackAdd* getInstance(CUICEbyCombinedDesign* design, CUICEbyControl* control);
    ~CUICEbyModelDesignStackAdd() override;

    float maximum() override;
    float minimum() override;
    // The entry's cached model (the same object until the cache is cleared).
    UIF::CUIFPresentationModel* modelForValue(float v) override;
    float value() override;
    void setValue(float v) override;
    void onDesignChanged(bool geometryChanged, int reason) override;

    void step(int32_t direction);
    void clearDesignModels();
    CUICEbyCombinedDesign* getCombinedDesign() const { return design_; }
    CActionAddDesign* createActionAddDesign(UIF::IUIFActionCB* target);
    CActionSelectDesign* createActionSelectDesign(int32_t direction);
    CModelCanSelectDesign* createModelCanSelectDesign(int32_t direction);
    static void setAddAction(UIF::IUIFActionCB* target);

private:
    CUICEbyModelDesignStackAdd(CUICEbyCombinedDesign* design, CUICEbyControl* control);

    std::vector<CModelDesign*> models_;
    CUICEbyCombinedDesign* design_;
    CUICEbyControl* control_;
};

}  // namespace UICEby
