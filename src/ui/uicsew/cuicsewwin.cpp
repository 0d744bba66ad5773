/*
 * Connects the sewing screens with the actions, models, catalogues and parameters of the
 * sub-application, mostly by passing a request on to app_ or to the control that app_ returns.
 * Such pointers are looked up again on each call and not stored in the window. The window keeps
 * two objects of its own, a stitch editor and a stick device, both made when first asked for; the
 * device is built over the editor, so it is destroyed first. Other methods hand out shared models
 * over the parameter cache or make new objects for the caller. CActionGestureDelete turns the end
 * position of a swipe into a plain action call.
 */
#include "uicsew/cuicsewwin.h"

#include "fatal/assertionfailed.h"
#include "peg/pegthing.h"
#include "uici/cuiparameters.h"
#include "uicsew/cuiactionsewaddpatterntopersonalprogram.h"
#include "uicsew/cuiactionsewescape.h"
#include "uicsew/cuiactionsewmodedeletecombination.h"
#include "uicsew/cuiactionsewmodeloadnewcombination.h"
#include "uicsew/cuiactionsewmodeoverwritecombination.h"
#include "uicsew/cuiactionsewremoveallpatterns.h"
#include "uicsew/cuiactionsewremovepattern.h"
#include "uicsew/cuiactionsewremovepatternfrompersonalprogram.h"
#include "uicsew/cuiactionsewresetstitchsettings.h"
#include "uicsew/cuiactionsewrewindtostart.h"
#include "uicsew/cuiactionsewsavestitchsettings.h"
#include "uicsew/cuicsewapp.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewmodelattributeschanged.h"
#include "uicsew/cuicsewmodelbalanceffyffxufy.h"
#include "uicsew/cuicsewmodelhaspatternnumber.h"
#include "uicsew/cuicsewmodelisdarningstitch.h"
#include "uicsew/cuicsewmodellengthcontrolmode.h"
#include "uicsew/cuicsewmodelpositionatcombibegin.h"
#include "uicsew/cuicsewmodelpresserfootwarning.h"
#include "uicsew/cuicsewmodelrecommendedpresserfootalert.h"
#include "uicsew/cuicsewmodelsecurityselected.h"
#include "uicsew/cuicsewmodelstitchplatealerted.h"
#include "uicsew/cuicsewmodeltaperingstyles.h"
#include "uicsew/cuicsewusbstickdevice.h"
#include "uicsew/cuistitcheditor.h"
#include "uicutil/cuimodelvalue.h"

namespace UICSew {

namespace {

// The action as the callback widgets hold; none for none.
template <class A>
UIF::IUIFActionCB* callbackOf(A* action) {
    // The implicit upcast needs the complete action type, not just a forward declaration, so the
    // header of an action passed here has to be included above. A null pointer stays null through
    // the conversion.
    return action;
}

}  // namespace

CUICSewWin::CActionGestureDelete::CActionGestureDelete(UIF::IUIFActionCB* action) : action_(action) {
    // The check comes before the retain, because both the retain and the later release in the
    // destructor go through the pointer without testing it.
    TQX_CHECK(action != nullptr);
    action_->retain();
}

// Gives back the reference taken in the constructor, so the wrapped action stays alive at least as
// long as this object.
CUICSewWin::CActionGestureDelete::~CActionGestureDelete() { action_->release(); }

// Without a source there is no rectangle to compare with, so nothing happens. For a widget whose
// real rectangle runs from 100 to 200, an x of 99 or 201 performs the action, while 100, 150 and
// 200 do not. The source is handed on to the wrapped action.
void CUICSewWin::CActionGestureDelete::performAt(peg::PegThing* source, int32_t x, int32_t) {
    if (source == nullptr) return;
    const peg::PegRectangle& rect = source->realRect();
    if (x < rect.left || x > rect.right) action_->perform(source);
}

// Stores the pointer without taking a reference, so the sub-application has to outlive the window:
// nearly every getter goes through app_.
CUICSewWin::CUICSewWin(CUICSewApp* app) : app_(app) {}

CUICSewWin::~CUICSewWin() {
    // The device was constructed with the editor, so it goes before the window's reference to the
    // editor does. It is a plain owned object and may still be null here, which delete accepts;
    // the editor is reference counted and needs the explicit test.
    delete usbStickDevice_;
    if (stitchEditor_ != nullptr) stitchEditor_->release();
}

CUIStitchEditor* CUICSewWin::stitchEditor() {
    if (stitchEditor_ == nullptr) {
        stitchEditor_ = new CUIStitchEditor(app_);
        // The window's own reference, matched by the release in the destructor. Callers get the
        // bare pointer and must retain it themselves if they want to keep the editor beyond the
        // window.
        stitchEditor_->retain();
    }
    return stitchEditor_;
}

CUICSewUSBStickDevice* CUICSewWin::usbStickDevice() {
    if (usbStickDevice_ == nullptr) {
        CUICSewControl* sewing = control();
        // The catalogue is chosen once, on the first call: with no control at that moment the
        // device gets a null catalogue, and later calls return the same device. Calling
        // stitchEditor() here also makes the editor if no screen has asked for it yet.
        usbStickDevice_ =
            new CUICSewUSBStickDevice(sewing != nullptr ? sewing->usbStickCatalog() : nullptr, stitchEditor());
    }
    return usbStickDevice_;
}

UICI::CUIParamAdapter* CUICSewWin::parameterAdapter(int32_t number) { return app_->parameters().adapter(number); }

CUICSewControl* CUICSewWin::control() const { return app_->control(); }

// Precondition for this and the other getters that go through control(): the sub-application has a
// control, since the result is used at once. Code that may run without one has to test control()
// first, as usbStickDevice() does.
CUICSewStitchSnapshotCombination* CUICSewWin::stitchSnapshotCombination() const {
    return control()->stitchSnapshotCombination();
}

CUICSewControl::CModelPatternSelectionType* CUICSewWin::patternSelectionTypeModel() const {
    return control()->patternSelectionTypeModel();
}

CUICSewControl::CModelFileAction* CUICSewWin::fileActionModel() const { return control()->fileActionModel(); }

CUICSewControl::CModelIsCombiModified* CUICSewWin::isCombiModifiedModel() const {
    return control()->isCombiModifiedModel();
}

CUICSewControl::CModelIsPersonalStitchSelected* CUICSewWin::isPersonalStitchSelectedModel() const {
    return control()->isPersonalStitchSelectedModel();
}

CUICSewControl::Catalog* CUICSewWin::storageDeviceCatalog() const { return control()->categoryCatalog(); }

CUICSewControl::Catalog* CUICSewWin::myCombinationCatalog() const { return control()->myCombinationCatalog(); }

CUICSewControl::Catalog* CUICSewWin::personalCatalog() const { return control()->personalCatalog(); }

UICUtil::CUIModelText* CUICSewWin::patternNumberTextModel() const { return control()->patternNumberTextModel(); }

UIF::CUIFValueModel* CUICSewWin::appValueModel() const { return app_->appValueModel(); }

CUICSewModelStitchLength* CUICSewWin::stitchLengthModel() const { return app_->stitchLengthModel(); }

CUICSewModelStitchWidth* CUICSewWin::stitchWidthModel() const { return app_->stitchWidthModel(); }

CUICSewModelHasLengthControlFeature* CUICSewWin::hasLengthControlFeatureModel() const {
    return app_->hasLengthControlFeatureModel();
}

CUICSewModelIsManualSegmentFeatureActive* CUICSewWin::isManualSegmentFeatureActiveModel() const {
    return app_->isManualSegmentFeatureActiveModel();
}

UIF::CUIFValueModel* CUICSewWin::presserFootWarningModel() const { return app_->presserFootWarningModel(); }

UICUtil::CUIModelSYMRunMode* CUICSewWin::runModeModel() const { return app_->runModeModel(); }

UICUtil::CUIModelSYMSubMode* CUICSewWin::subModeModel() const { return app_->subModeModel(); }

UICUtil::CUIVFMActionDelegator* CUICSewWin::actionDelegator() const { return app_->actionDelegator(); }

UICUtil::CUIActionInvokeSYMModeFactory* CUICSewWin::modeFactory() const { return app_->modeFactory(); }

UICUtil::CUIActionParamApplyAndSave* CUICSewWin::applyAndSaveAction() const { return app_->applyAndSaveAction(); }

UICUtil::CUIActionParamRevertAndSave* CUICSewWin::revertAndSaveAction() const { return app_->revertAndSaveAction(); }

UICUtil::CUIActionSaveRestoreParams* CUICSewWin::saveRestoreParamsAction() const {
    return app_->saveRestoreParamsAction();
}

UIF::IUIFActionCB* CUICSewWin::addPatternToPersonalProgramAction() const {
    return callbackOf(app_->addPatternToPersonalProgramAction());
}

UIF::IUIFActionCB* CUICSewWin::removePatternFromPersonalProgramAction() const {
    return callbackOf(app_->removePatternFromPersonalProgramAction());
}

UIF::IUIFActionCB* CUICSewWin::escapeAction() const { return callbackOf(app_->escapeAction()); }

UIF::IUIFActionCB* CUICSewWin::deleteCombinationAction() const { return callbackOf(app_->deleteCombinationAction()); }

UIF::IUIFActionCB* CUICSewWin::loadNewCombinationAction() const { return callbackOf(app_->loadNewCombinationAction()); }

UIF::IUIFActionCB* CUICSewWin::overwriteCombinationAction() const {
    return callbackOf(app_->overwriteCombinationAction());
}

// Handed out as a UICI::IUIAction, while the neighbouring getters pass through callbackOf() and
// show the caller just the callback interface.
UICI::IUIAction* CUICSewWin::removePatternAction() const { return app_->removePatternAction(); }

UIF::IUIFActionCB* CUICSewWin::removeAllPatternsAction() const { return callbackOf(app_->removeAllPatternsAction()); }

UIF::IUIFActionCB* CUICSewWin::resetStitchSettingsAction() const {
    return callbackOf(app_->resetStitchSettingsAction());
}

UIF::IUIFActionCB* CUICSewWin::saveStitchSettingsAction() const { return callbackOf(app_->saveStitchSettingsAction()); }

UIF::IUIFActionCB* CUICSewWin::rewindToStartAction() const { return callbackOf(app_->rewindToStartAction()); }

// The wrapper's constructor is fatal for null, so the sub-application must have its remove-pattern
// action by the time a screen asks for this. The wrapper retains that action, and several wrappers
// can share it.
CUICSewWin::CActionGestureDelete* CUICSewWin::createGestureDeleteAction() const {
    return new CActionGestureDelete(app_->removePatternAction());
}

// Goes through instance() and not new, so the caller gets a shared object and must not treat it as
// its own. The same holds for the next two getters.
CUICSewModelPositionAtCombiBegin* CUICSewWin::positionAtCombiBeginModel() const {
    return CUICSewModelPositionAtCombiBegin::instance(&app_->parameters());
}

CUICSewModelRecommendedPresserFootAlert* CUICSewWin::recommendedPresserFootAlertModel() const {
    return CUICSewModelRecommendedPresserFootAlert::instance(&app_->parameters());
}

CUICSewModelTaperingStyles* CUICSewWin::taperingStylesModel() const {
    return CUICSewModelTaperingStyles::instance(&app_->parameters());
}

UICI::CUIParameters* CUICSewWin::appParameters() const { return &app_->parameters(); }

CUICSewModelSecuritySelected* CUICSewWin::createSecuritySelectedModel() const {
    return new CUICSewModelSecuritySelected(&app_->parameters());
}

// The button index is fixed when the model is made, so a model serves one button, and a screen
// with several buttons calls this once for each of them.
CUICSewModelLengthControlMode* CUICSewWin::createLengthControlModeModel(int32_t buttonIndex) const {
    return new CUICSewModelLengthControlMode(&app_->parameters(), buttonIndex);
}

CUICSewModelBalanceFFYFFXUFY* CUICSewWin::createBalanceModel() const {
    return new CUICSewModelBalanceFFYFFXUFY(&app_->parameters());
}

}  // namespace UICSew
