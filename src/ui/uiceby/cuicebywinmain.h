#pragma once
// The embroidery screen's window without its widgets: the product's window derives from it and
// asks it for every model and action it binds. It hands out the components of the embroidery
// sub-application and a few objects made for the screen; the colour wheel, the shaper and the
// add-design stack are made once for the whole process. UI thread only.
#include <cstdint>

#include "uici/iuiwinadapter.h"
#include "uif/iuifactionposcb.h"

namespace UIF {
class CUIFValueModel;
class IUIFActionCB;
}  // namespace UIF
namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIActionSaveRestoreParams;
class CUIModelText;
class CUIStorageDeviceCatalog;
class CUIVFMActionDelegator;
}  // namespace UICUtil

namespace UICEby {

class CUIActionEbyAddDesign;
class CUIActionEbyChangeStitchSettings;
class CUIActionEbyCheckDesignBottomLeft;
class CUIActionEbyCheckDesignBottomRight;
class CUIActionEbyCheckDesignCenter;
class CUIActionEbyCheckDesignOutline;
class CUIActionEbyCheckDesignTopLeft;
class CUIActionEbyCheckDesignTopRight;
class CUIActionEbyEditDesign;
class CUIActionEbyEndlessFillHoop;
class CUIActionEbyEscape;
class CUIActionEbyNewDesign;
class CUIActionEbySelectDesignByNumber;
class CUIActionEbySelectHoop;
class CUIActionEbyStitchOut;
class CUIActionEbyTransformDesign;
class CUICEbyApp;
class CUICEbyColorWheel;
class CUICEbyCombinedDesign;
class CUICEbyControl;
class CUICEbyDrawer;
class CUICEbyEndlessEby;
class CUICEbyModelDesignStack;
class CUICEbyModelDesignStackAdd;
class CUICEbyModelHoop;
class CUICEbyModelIncrementKnobActions;
class CUICEbyModelSecuritySelected;
class CUICEbyModelFootControlHeld;
class CUICEbyShaper;
class CUICEbyThreadBrand;

class CUICEbyWinMain : public UICI::IUIWinAdapter {
public:
    // A release action: performs its action on the widget when the pointer is released left
    // of the widget's outer left edge or right of its outer right edge, at any height.
    class CActionGestureDelete : public UIF::IUIFActionPosCB {
    public:
        // Retains the action; null is fatal.
        explicit CActionGestureDelete(UIF::IUIFActionCB* action);
        ~CActionGestureDelete() override;
        CActionGestureDelete(const CActionGestureDelete&) = delete;
        CActionGestureDelete& operator=(const CActionGestureDelete&) = delete;

        void perform(peg::PegThing* source, const UIF::CUIFPosition& position) override;

    private:
        UIF::IUIFActionCB* action_;
    };

    // The sub-application is not owned.
    explicit CUICEbyWinMain(CUICEbyApp& subApp);
    ~CUICEbyWinMain() override;

    // From the sub-application's parameter cache.
    UICI::CUIParamAdapter* parameterAdapter(int32_t number) override;

    // The sub-application's components, as it made them; none is made here. Those it does not
    // make yet (the control's actions, the catalogue, the knob actions and the parameter save
    // action) answer null.
    CUIActionEbyAddDesign* getActionAddDesign();
    UIF::IUIFActionCB* getActionAdjustThreadTension();
    UIF::IUIFActionCB* getActionCalibrate();
    CUIActionEbyChangeStitchSettings* getActionChangeStitchSettings();
    UIF::IUIFActionCB* getActionChangeThreadBrand();
    CUIActionEbyCheckDesignBottomLeft* getActionCheckDesignBottomLeft();
    CUIActionEbyCheckDesignBottomRight* getActionCheckDesignBottomRight();
    CUIActionEbyCheckDesignCenter* getActionCheckDesignCenter();
    CUIActionEbyCheckDesignOutline* getActionCheckDesignOutline();
    CUIActionEbyCheckDesignTopLeft* getActionCheckDesignTopLeft();
    CUIActionEbyCheckDesignTopRight* getActionCheckDesignTopRight();
    UIF::IUIFActionCB* getActionDeleteDesign();
    CUIActionEbyEditDesign* getActionEditDesign();
    CUIActionEbyEndlessFillHoop* getActionEndlessFillHoop();
    CUIActionEbyEscape* getActionEscape();
    UIF::IUIFActionCB* getActionGoToUserStitch();
    UIF::IUIFActionCB* getActionMoveHoopToThreadingPosition();
    CUIActionEbyNewDesign* getActionNewDesign();
    UIF::IUIFActionCB* getActionOK();
    UIF::IUIFActionCB* getActionSaveDesign();
    CUIActionEbySelectDesignByNumber* getActionSelectDesignByNumber();
    CUIActionEbySelectHoop* getActionSelectHoop();
    UIF::IUIFActionCB* getActionSkipStitches();
    UIF::IUIFActionCB* getActionStartShaper();
    CUIActionEbyStitchOut* getActionStitchOut();
    UIF::IUIFActionCB* getActionUndoSkipStitches();
    UICUtil::CUIActionInvokeSYMModeFactory* getActionInvokeSYMModeFactory();
    UICUtil::CUIActionSaveRestoreParams* getActionSaveRestoreParams();
    CUICEbyCombinedDesign* getCombinedDesign();
    CUICEbyControl* getControl();
    CUICEbyDrawer* getDrawer();
    CUICEbyEndlessEby* getEndlessEby();
    // The process's one hoop model.
    CUICEbyModelHoop* getHoopModel();
    CUICEbyModelIncrementKnobActions* getIncrementKnobActions();
    CUICEbyThreadBrand* getThreadBrand();
    UICUtil::CUIStorageDeviceCatalog* getStorageDeviceCatalog();
    UICUtil::CUIVFMActionDelegator* getVFMActionDelegator();
    // The setup-active model.
    UIF::CUIFValueModel* getModelValue();

    // New objects for the caller; null while what they are made from does not exist.
    CActionGestureDelete* createActionGestureDelete();
    UIF::IUIFActionCB* createActionSetMode(int32_t mode);
    CUIActionEbyTransformDesign* createActionTransformDesign(int32_t kind);
    CUICEbyModelDesignStack* createModelDesignStack();
    CUICEbyModelSecuritySelected* createModelSecuritySelected();
    CUICEbyModelFootControlHeld* createModelFootControlHeld();
    UICUtil::CUIModelText* getDesignNumberTextModel();

    // Made on the first request and kept for the process.
    CUICEbyColorWheel* getColorWheel();
    CUICEbyShaper* getShaper();
    CUICEbyModelDesignStackAdd* getModelDesignStackAdd();

private:
    CUICEbyApp& subApp_;
};

}  // namespace UICEby
