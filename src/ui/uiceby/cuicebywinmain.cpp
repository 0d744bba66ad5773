/*
 * Answers requests for models and actions by asking the sub-application again on each call, so the
 * window caches nothing and a component made later shows up on the next request. Most getters only
 * forward or answer a fixed null, while the factories first test the component they build from.
 * The colour wheel is the one object held here, in a file-level pointer shared by every window.
 * Callers must expect null from the getters and from most of the factories, and the answer can
 * change as the sub-application makes its components.
 */
#include "uiceby/cuicebywinmain.h"

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uici/cuiparameters.h"
#include "uiceby/cuiactionebydeletedesign.h"
#include "uiceby/cuiactionebyeditdesign.h"
#include "uiceby/cuiactionebyendlessfillhoop.h"
#include "uiceby/cuiactionebygotouserstitch.h"
#include "uiceby/cuiactionebyok.h"
#include "uiceby/cuiactionebysavedesign.h"
#include "uiceby/cuiactionebyskipstitches.h"
#include "uiceby/cuiactionebyundoskipstitches.h"
#include "uiceby/cuicebyapp.h"
#include "uiceby/cuicebycolorwheel.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uiceby/cuicebymodeldesignstackadd.h"
#include "uiceby/cuicebymodelfootcontrolheld.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/cuicebyshaper.h"
#include "uicutil/cuimodelvalue.h"
#include "uif/iuifactioncb.h"

namespace UICEby {

namespace {

// Null until the first getColorWheel call. It lives outside the window, so destroying a window
// neither frees nor resets it, and the next window gets the same wheel.
CUICEbyColorWheel* gColorWheel = nullptr;

}  // namespace

// ---- CActionGestureDelete

CUICEbyWinMain::CActionGestureDelete::CActionGestureDelete(UIF::IUIFActionCB* action) : action_(action) {
    // The check must come before the retain, which would otherwise go through a null pointer.
    TQX_CHECK(action != nullptr);
    // Keeps the wrapped action referenced for as long as the gesture holds it; the destructor
    // gives back exactly this one reference.
    action_->retain();
}

// Balances the constructor's retain. Copying is deleted in the class because a copied pointer
// would be released twice.
CUICEbyWinMain::CActionGestureDelete::~CActionGestureDelete() { action_->release(); }

// Performs the wrapped action only for a release beyond the sides of the widget. With edges at 100
// and 300, a release at x = 90 or x = 310 performs it, while 100, 200 and 300 do not, because both
// comparisons are strict. The y position is never looked at, so a release straight above or below
// the widget does nothing.
void CUICEbyWinMain::CActionGestureDelete::perform(peg::PegThing* source, const UIF::CUIFPosition& position) {
    if (source == nullptr) return;
    const peg::PegRectangle& outer = source->realRect();
    if (position.x > outer.right || position.x < outer.left) action_->perform(source);
}

// ---- the window

CUICEbyWinMain::CUICEbyWinMain(CUICEbyApp& subApp) : subApp_(subApp) {}

// Nothing is released here: the window holds only a reference to the sub-application, and the
// colour wheel outlives it.
CUICEbyWinMain::~CUICEbyWinMain() = default;

UICI::CUIParamAdapter* CUICEbyWinMain::parameterAdapter(int32_t number) { return subApp_.parameters().adapter(number); }

// The sub-application's actions; those it does not make yet answer null.
CUIActionEbyAddDesign* CUICEbyWinMain::getActionAddDesign() { return subApp_.getAddDesignAction(); }
// This null is fixed and does not depend on the state of the sub-application, so asking again
// later gives the same answer.
UIF::IUIFActionCB* CUICEbyWinMain::getActionAdjustThreadTension() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionCalibrate() { return nullptr; }
CUIActionEbyChangeStitchSettings* CUICEbyWinMain::getActionChangeStitchSettings() {
    return subApp_.getChangeStitchSettingsAction();
}
UIF::IUIFActionCB* CUICEbyWinMain::getActionChangeThreadBrand() { return nullptr; }
CUIActionEbyCheckDesignBottomLeft* CUICEbyWinMain::getActionCheckDesignBottomLeft() {
    return subApp_.getCheckDesignBottomLeftAction();
}
CUIActionEbyCheckDesignBottomRight* CUICEbyWinMain::getActionCheckDesignBottomRight() {
    return subApp_.getCheckDesignBottomRightAction();
}
CUIActionEbyCheckDesignCenter* CUICEbyWinMain::getActionCheckDesignCenter() {
    return subApp_.getCheckDesignCenterAction();
}
CUIActionEbyCheckDesignOutline* CUICEbyWinMain::getActionCheckDesignOutline() {
    return subApp_.getCheckDesignOutlineAction();
}
CUIActionEbyCheckDesignTopLeft* CUICEbyWinMain::getActionCheckDesignTopLeft() {
    return subApp_.getCheckDesignTopLeftAction();
}
CUIActionEbyCheckDesignTopRight* CUICEbyWinMain::getActionCheckDesignTopRight() {
    return subApp_.getCheckDesignTopRightAction();
}
UIF::IUIFActionCB* CUICEbyWinMain::getActionDeleteDesign() { return subApp_.getDeleteDesignAction(); }
CUIActionEbyEditDesign* CUICEbyWinMain::getActionEditDesign() { return subApp_.getEditDesignAction(); }
CUIActionEbyEndlessFillHoop* CUICEbyWinMain::getActionEndlessFillHoop() { return subApp_.getEndlessFillHoopAction(); }
CUIActionEbyEscape* CUICEbyWinMain::getActionEscape() { return subApp_.getEscapeAction(); }
UIF::IUIFActionCB* CUICEbyWinMain::getActionGoToUserStitch() { return subApp_.getGoToUserStitchAction(); }
UIF::IUIFActionCB* CUICEbyWinMain::getActionMoveHoopToThreadingPosition() { return nullptr; }
CUIActionEbyNewDesign* CUICEbyWinMain::getActionNewDesign() { return subApp_.getNewDesignAction(); }
UIF::IUIFActionCB* CUICEbyWinMain::getActionOK() { return subApp_.getOKAction(); }
UIF::IUIFActionCB* CUICEbyWinMain::getActionSaveDesign() { return subApp_.getSaveDesignAction(); }
CUIActionEbySelectDesignByNumber* CUICEbyWinMain::getActionSelectDesignByNumber() {
    return subApp_.getSelectDesignByNumberAction();
}
CUIActionEbySelectHoop* CUICEbyWinMain::getActionSelectHoop() { return nullptr; }
UIF::IUIFActionCB* CUICEbyWinMain::getActionSkipStitches() { return subApp_.getSkipStitchesAction(); }
UIF::IUIFActionCB* CUICEbyWinMain::getActionStartShaper() { return nullptr; }
CUIActionEbyStitchOut* CUICEbyWinMain::getActionStitchOut() { return subApp_.getStitchOutAction(); }
UIF::IUIFActionCB* CUICEbyWinMain::getActionUndoSkipStitches() { return subApp_.getUndoSkipStitchesAction(); }

UICUtil::CUIActionInvokeSYMModeFactory* CUICEbyWinMain::getActionInvokeSYMModeFactory() {
    return subApp_.modeFactory();
}

// The sub-application does not make it yet.
UICUtil::CUIActionSaveRestoreParams* CUICEbyWinMain::getActionSaveRestoreParams() { return nullptr; }

// Can be null: the factories below test it before use, and other callers need the same test.
CUICEbyCombinedDesign* CUICEbyWinMain::getCombinedDesign() { return subApp_.getCombinedDesign(); }

// Can be null as well, which is why the mode action and the number entry are guarded below.
CUICEbyControl* CUICEbyWinMain::getControl() { return subApp_.getControl(); }
CUICEbyDrawer* CUICEbyWinMain::getDrawer() { return subApp_.getDrawer(); }
CUICEbyEndlessEby* CUICEbyWinMain::getEndlessEby() { return subApp_.getEndlessEby(); }

// Made by the load path's control until the sub-application makes it.
CUICEbyModelHoop* CUICEbyWinMain::getHoopModel() { return CUICEbyModelHoop::getInstance(); }

CUICEbyModelIncrementKnobActions* CUICEbyWinMain::getIncrementKnobActions() {
    return subApp_.getIncrementKnobActions();
}

CUICEbyThreadBrand* CUICEbyWinMain::getThreadBrand() { return subApp_.getThreadBrand(); }

UICUtil::CUIStorageDeviceCatalog* CUICEbyWinMain::getStorageDeviceCatalog() {
    return subApp_.getStorageDeviceCatalog();
}

UICUtil::CUIVFMActionDelegator* CUICEbyWinMain::getVFMActionDelegator() { return subApp_.actionDelegator(); }

UIF::CUIFValueModel* CUICEbyWinMain::getModelValue() { return subApp_.getSetupActiveModel(); }

// ---- factories

// Wraps the combined design's delete action.
CUICEbyWinMain::CActionGestureDelete* CUICEbyWinMain::createActionGestureDelete() {
    // Both the design and its delete action must exist, because the gesture's constructor treats a
    // null action as fatal; a null result tells the caller that there is nothing to wrap yet.
    CUICEbyCombinedDesign* design = subApp_.getCombinedDesign();
    if (design == nullptr || design->getActionDeleteSelectedDesign() == nullptr) return nullptr;
    return new CActionGestureDelete(design->getActionDeleteSelectedDesign());
}

UIF::IUIFActionCB* CUICEbyWinMain::createActionSetMode(int32_t mode) {
    // The mode is passed on unchecked; the control decides what it accepts.
    return subApp_.getControl() != nullptr ? subApp_.getControl()->createSetModeAction(mode) : nullptr;
}
CUIActionEbyTransformDesign* CUICEbyWinMain::createActionTransformDesign(int32_t kind) {
    // The sub-application makes this action, but it is asked only once a combined design exists to
    // be transformed.
    return subApp_.getCombinedDesign() != nullptr ? subApp_.createTransformDesignAction(kind) : nullptr;
}
// The design stack and the security model do not exist yet.
CUICEbyModelDesignStack* CUICEbyWinMain::createModelDesignStack() { return nullptr; }
CUICEbyModelSecuritySelected* CUICEbyWinMain::createModelSecuritySelected() { return nullptr; }
CUICEbyModelFootControlHeld* CUICEbyWinMain::createModelFootControlHeld() {
    // Gets the address of the sub-application's own parameter cache, not a copy made here. Unlike
    // the neighbouring factories it needs no other component, so it never answers null.
    return new CUICEbyModelFootControlHeld(&subApp_.parameters());
}

// The control's number entry.
UICUtil::CUIModelText* CUICEbyWinMain::getDesignNumberTextModel() {
    // Belongs to the control and is not a new object, unlike what the create methods return.
    return subApp_.getControl() != nullptr ? subApp_.getControl()->getTextModel() : nullptr;
}

// ---- the process-wide objects

CUICEbyColorWheel* CUICEbyWinMain::getColorWheel() {
    // The design and thread brand are read only on the first call. Later calls return the same
    // wheel, even from another window or after those components have changed.
    if (gColorWheel == nullptr) {
        gColorWheel = new CUICEbyColorWheel(subApp_.getCombinedDesign(), subApp_.getThreadBrand());
        // This reference is never released in this code, so a caller that balances its own retain
        // and release does not destroy the shared wheel.
        gColorWheel->retain();
    }
    return gColorWheel;
}

// The one shaper of the process; it is made with the embroidery control, which
// the sub-application does not make yet.
CUICEbyShaper* CUICEbyWinMain::getShaper() { return CUICEbyShaper::getInstance(); }

// The one add-design stack of the process, over the sub-application's combined design.
CUICEbyModelDesignStackAdd* CUICEbyWinMain::getModelDesignStackAdd() {
    // Tested before getInstance, so the shared stack is never requested without a design. The
    // control is passed on as it is and may still be null.
    if (subApp_.getCombinedDesign() == nullptr) return nullptr;
    return CUICEbyModelDesignStackAdd::getInstance(subApp_.getCombinedDesign(), subApp_.getControl());
}

}  // namespace UICEby
