#pragma once
// The designs of the combination as a stack of thumbnails in the edit view:
// the value is the selected design's index (-1 the whole combination);
// choosing the selected entry again performs the armed edit action. Entries
// are drawn straight into their widgets, in perspective. UI thread only.
#include <cstdint>

#include "uepi/cueprect.h"
#include "uiceby/iuiebydesigncb.h"
#include "uif/cuifpresentationmodel.h"
#include "uif/cuifvaluemodel.h"
#include "uif/iuifactioncb.h"
#include "uif/iuifbitmapprovider.h"

namespace UEPI {
class IDesign;
}
namespace UIF {
class IUIFTextProvider;
}

namespace UICEby {

class CUICEbyCombinedDesign;
class CUICEbyControl;

class CUICEbyModelDesignStack : public UIF::CUIFValueModel, public IUIEbyDesignCB {
public:
    // One entry of the stack.
    class CModelDesign : public UIF::CUIFPresentationModel {
    public:
        class CDesignDrawer : public UIF::IUIFBitmapProvider {
        public:
            CDesignDrawer(CUICEbyCombinedDesign* design, int32_t index);
            void drawMissing(peg::PegThing* thing) override;
            peg::PegBitmap* pegBitmap() override { return nullptr; }

        private:
            int32_t index_;
            CUICEbyCombinedDesign* design_;
        };

        CModelDesign(CUICEbyCombinedDesign* design, int32_t index);
        ~CModelDesign() override;
        UIF::IUIFBitmapProvider* bitmap() override;
        UIF::IUIFTextProvider* textProvider() override;
        // Active and the design carries a transformation.
        bool isSelected() override;
        bool isActive() override;
        bool isVisible() override { return true; }

    private:
        int32_t index_;
        CDesignDrawer* drawer_ = nullptr;
        CUICEbyCombinedDesign* design_;
        UIF::IUIFTextProvider* label_ = nullptr;
    };

    // Arms its target as the edit action.
    class CActionEditDesign : public UIF::IUIFActionCB {
    public:
        CActionEditDesign(CUICEbyModelDesignStack* stack, UIF::IUIFActionCB* target);
        ~CActionEditDesign() override;
        void perform(peg::PegThing* source) override;

    private:
        CUICEbyModelDesignStack* stack_;
        UIF::IUIFActionCB* target_;
    };

    // Performed when the selected entry is chosen again; none at start.
    static UIF::IUIFActionCB* sEditAction;

    CUICEbyModelDesignStack(CUICEbyCombinedDesign* design, CUICEbyControl* control);
    ~CUICEbyModelDesignStack() override;

    bool isVisible() override { return true; }
    float maximum() override;
    float minimum() override;
    // A new entry model per request; the list widget owns it.
    UIF::CUIFPresentationModel* modelForValue(float v) override;
    float value() override;
    void setValue(float v) override;
    void onDesignChanged(bool geometryChanged, int reason) override;

    CActionEditDesign* createActionEditDesign(UIF::IUIFActionCB* target);
    static void setEditAction(UIF::IUIFActionCB* target);

    // The rectangle a thumbnail of the entry shows: the design's extent, the
    // hoop field for the whole combination of several designs with a hoop; a
    // wide one raised to a square. False when the entry has no design.
    static bool thumbnailRect(CUICEbyCombinedDesign* design, int32_t index, UEPI::CUepRect& rect);
    // The entry's number label, made on the first request that finds several
    // designs; none for the whole combination.
    static UIF::IUIFTextProvider* numberLabel(CUICEbyCombinedDesign* design, int32_t index,
                                              UIF::IUIFTextProvider*& label);
    // Whether the design's record holds any transformation, compared exactly.
    static bool isTransformed(CUICEbyCombinedDesign* design, UEPI::IDesign* which);

private:
    CUICEbyCombinedDesign* design_;
    CUICEbyControl* control_;
};

}  // namespace UICEby
