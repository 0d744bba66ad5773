#include "uiceby/cuicebywinmain.h"

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uici/cuiparameters.h"
#include "uiceby/cuicebyapp.h"
#include "uiceby/cuicebycolorwheel.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/cuicebyshaper.h"
#include "uicutil/cuimodelvalue.h"
#include "uif/iuifactioncb.h"

namespace UICEby {

namespace {

CUICEbyColorWheel* gColorWheel = nullptr;

}  // namespace

// ---- CActionGestureDelete

CUICEbyWinMain::CActionGestureDelete::CActionGestureDelete(UIF::IUIFActionCB* action) : action_(action) {
    TQX_CHECK(action != nullptr);
    action_->retain();
}

CUICEbyWinMain::CActionGestureDelete::~CActionGestureDelete() { action_->release(); }

void CUICEbyWinMain::CActionGestureDelete::perform(peg::PegThing* source, const UIF::CUIFPosition& position) {
    if (source == nullptr) return;
    const peg::PegRectangle& outer = source->realRect();
    if (position.x > outer.right || position.x < outer.left) action_->perform(source);
}

// ---- the window

CUICEbyWinMain::CUICEbyWinMain(CUICEbyApp& subApp) : subApp_(subApp) {}

CUICEbyWinMain::~CUICEbyWinMain() = default;

UICI::CUIParamAdapter* CUICEbyWinMain::parameterAdapter(int32_t number) { return subApp_.parameters().adapter(number); }

// The embroidery control makes these actions; it is not part of the sub-application yet.
CUIActionEbyAddDesign* CUICEbyWinMain::getActionAddDesign() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionAdjustThreadTension() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionCalibrate() { return nullptr; }
CUIActionEbyChangeStitchSettings* CUICEbyWinMain::getActionChangeStitchSettings() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionChangeThreadBrand() { return nullptr; }
CUIActionEbyCheckDesignBottomLeft* CUICEbyWinMain::getActionCheckDesignBottomLeft() { return nullptr; }
CUIActionEbyCheckDesignBottomRight* CUICEbyWinMain::getActionCheckDesignBottomRight() { return nullptr; }
CUIActionEbyCheckDesignCenter* CUICEbyWinMain::getActionCheckDesignCenter() { return nullptr; }
CUIActionEbyCheckDesignOutline* CUICEbyWinMain::getActionCheckDesignOutline() { return nullptr; }
CUIActionEbyCheckDesignTopLeft* CUICEbyWinMain::getActionCheckDesignTopLeft() { return nullptr; }
CUIActionEbyCheckDesignTopRight* CUICEbyWinMain::getActionCheckDesignTopRight() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionDeleteDesign() { return nullptr; }
CUIActionEbyEditDesign* CUICEbyWinMain::getActionEditDesign() { return nullptr; }
CUIActionEbyEndlessFillHoop* CUICEbyWinMain::getActionEndlessFillHoop() { return nullptr; }
CUIActionEbyEscape* CUICEbyWinMain::getActionEscape() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionGoToUserStitch() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionMoveHoopToThreadingPosition() { return nullptr; }
CUIActionEbyNewDesign* CUICEbyWinMain::getActionNewDesign() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionOK() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionSaveDesign() { return nullptr; }
CUIActionEbySelectDesignByNumber* CUICEbyWinMain::getActionSelectDesignByNumber() { return nullptr; }
CUIActionEbySelectHoop* CUICEbyWinMain::getActionSelectHoop() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionSkipStitches() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionStartShaper() { return nullptr; }
CUIActionEbyStitchOut* CUICEbyWinMain::getActionStitchOut() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionUndoSkipStitches() { return nullptr; }

UICUtil::CUIActionInvokeSYMModeFactory* CUICEbyWinMain::getActionInvokeSYMModeFactory() {
    return subApp_.modeFactory();
}

// The sub-application does not make it yet.
UICUtil::CUIActionSaveRestoreParams* CUICEbyWinMain::getActionSaveRestoreParams() { return nullptr; }

CUICEbyCombinedDesign* CUICEbyWinMain::getCombinedDesign() { return subApp_.getCombinedDesign(); }

CUICEbyControl* CUICEbyWinMain::getControl() { return subApp_.getControl(); }
CUICEbyDrawer* CUICEbyWinMain::getDrawer() { return subApp_.getDrawer(); }
CUICEbyEndlessEby* CUICEbyWinMain::getEndlessEby() { return subApp_.getEndlessEby(); }

// Made by the load path's control until the sub-application makes it.
CUICEbyModelHoop* CUICEbyWinMain::getHoopModel() { return CUICEbyModelHoop::getInstance(); }

// The sub-application does not make the increment-knob actions yet.
CUICEbyModelIncrementKnobActions* CUICEbyWinMain::getIncrementKnobActions() { return nullptr; }

CUICEbyThreadBrand* CUICEbyWinMain::getThreadBrand() { return subApp_.getThreadBrand(); }

// The sub-application does not make the catalogue yet.
UICUtil::CUIStorageDeviceCatalog* CUICEbyWinMain::getStorageDeviceCatalog() { return nullptr; }

UICUtil::CUIVFMActionDelegator* CUICEbyWinMain::getVFMActionDelegator() { return subApp_.actionDelegator(); }

UIF::CUIFValueModel* CUICEbyWinMain::getModelValue() { return subApp_.getSetupActiveModel(); }

// ---- factories

// Wraps the combined design's delete action, which the design does not make yet.
CUICEbyWinMain::CActionGestureDelete* CUICEbyWinMain::createActionGestureDelete() { return nullptr; }

// The control's and the sub-application's factories, the design stacks and the security model
// do not exist yet.
UIF::IUIFActionCB* CUICEbyWinMain::createActionSetMode(int32_t /*mode*/) { return nullptr; }
CUIActionEbyTransformDesign* CUICEbyWinMain::createActionTransformDesign(int32_t /*kind*/) { return nullptr; }
CUICEbyModelDesignStack* CUICEbyWinMain::createModelDesignStack() { return nullptr; }
CUICEbyModelSecuritySelected* CUICEbyWinMain::createModelSecuritySelected() { return nullptr; }

// The control's number entry; the control is not part of the sub-application yet.
UICUtil::CUIModelText* CUICEbyWinMain::getDesignNumberTextModel() { return nullptr; }

// ---- the process-wide objects

CUICEbyColorWheel* CUICEbyWinMain::getColorWheel() {
    if (gColorWheel == nullptr) {
        gColorWheel = new CUICEbyColorWheel(subApp_.getCombinedDesign(), subApp_.getThreadBrand());
        gColorWheel->retain();
    }
    return gColorWheel;
}

// The one shaper of the process; it is made with the embroidery control, which
// the sub-application does not make yet.
CUICEbyShaper* CUICEbyWinMain::getShaper() { return CUICEbyShaper::getInstance(); }

// The design stacks do not exist yet.
CUICEbyModelDesignStackAdd* CUICEbyWinMain::getModelDesignStackAdd() { return nullptr; }

}  // namespace UICEby
