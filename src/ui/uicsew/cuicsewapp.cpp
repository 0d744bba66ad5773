/*
 * Builds the actions and models behind the sewing screens and hands them to one container, keeping
 * plain pointers to them for the getters. The sewing control comes first, because actions, models
 * and the advice are constructed with it. Initialising and showing the main window bracket a busy
 * phase that observers see through the app value model, and during a change of mode the window's
 * flush is held for the same span. When the children end, the pointers are set to null, so later
 * calls on the models are skipped.
 */
#include "uicsew/cuicsewapp.h"

#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uici/cuithingcontainer.h"
#include "uif/cuifwidget.h"
#include "uicsew/sharedmodels.h"
#include "uicsew/cuiactionsewaddpatterntopersonalprogram.h"
#include "uicsew/cuiactionsewclearstitchsettings.h"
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
#include "uicsew/cuiactionsewshowmuseguide.h"
#include "uicsew/cuicsewdisplaysettings.h"
#include "uicsew/cuicsewmodelhaslengthcontrolfeature.h"
#include "uicsew/cuicsewmodelismanualsegmentfeatureactive.h"
#include "uicsew/cuicsewmodelpresserfootwarning.h"
#include "uicsew/cuicsewmodelstitchlength.h"
#include "uicsew/cuicsewmodelstitchwidth.h"
#include "uicsew/cuicsewmuseguide.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionparamapplyandsave.h"
#include "uicutil/cuiactionparamrevertandsave.h"
#include "uicutil/cuiactionsaverestoreparams.h"
#include "uicutil/cuimodelsymrunmode.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uicutil/cuimodelvalue.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uuii/iuuimgr.h"

namespace UICSew {

namespace {

// Adds the thing to the container and returns the same pointer, so a member can be set in one
// expression. The member is a shortcut; the container keeps the thing.
template <class T>
T* addThing(UICI::CUIThingContainer& container, T* thing) {
    container.add(thing);
    return thing;
}

// The window manager's root window, or the presentation manager without a UI host.
peg::PegThing* sewRootWindow() {
    // A host without a window manager, or a manager without a root window, also falls through to
    // the presentation manager.
    if (UUII::IUUIMGR* host = UUII::getUuiThreadOwner()) {
        if (UUII::IUUIWindowManager* manager = host->getWindowManager()) {
            if (peg::PegThing* root = manager->rootWindow()) return root;
        }
    }
    return peg::getPresentationManager();
}

}  // namespace

// The shared model parameters are offered for as long as this object lives; the destructor
// withdraws them under the same pointer.
CUICSewApp::CUICSewApp(OMThread* thread, const char* className) : IUISubApp(thread, className) {
    offerSharedModelParameters(this);
}

CUICSewApp::~CUICSewApp() { withdrawSharedModelParameters(this); }

bool CUICSewApp::create() {
    UICI::CUIThingContainer& things = container();
    // The sewing control first, made on the thread that creates the sub-application (the UI
    // thread), unless one was given.
    if (control_ == nullptr) control_ = addThing(things, new CUICSewControl(nullptr, &parameters()));
    if (control_ != nullptr) {
        addPatternToPersonalProgramAction_ = addThing(things, new CUIActionSewAddPatternToPersonalProgram(control_));
        removePatternFromPersonalProgramAction_ =
            addThing(things, new CUIActionSewRemovePatternFromPersonalProgram(control_));
        overwriteCombinationAction_ = addThing(things, new CUIActionSewModeOverwriteCombination(control_));
        loadNewCombinationAction_ = addThing(things, new CUIActionSewModeLoadNewCombination(control_));
        deleteCombinationAction_ = addThing(things, new CUIActionSewModeDeleteCombination(control_));
        escapeAction_ = addThing(things, new CUIActionSewEscape(control_));
        removePatternAction_ = addThing(things, new CUIActionSewRemovePattern(control_));
        removeAllPatternsAction_ = addThing(things, new CUIActionSewRemoveAllPatterns(control_));
    }
    applyAndSaveAction_ = addThing(things, new UICUtil::CUIActionParamApplyAndSave());
    revertAndSaveAction_ = addThing(things, new UICUtil::CUIActionParamRevertAndSave());
    presserFootWarningModel_ = addThing(things, new CUICSewModelPresserFootWarning(&parameters()));
    actionDelegator_ = addThing(things, new UICUtil::CUIVFMActionDelegator(nullptr));
    subModeModel_ = addThing(things, new UICUtil::CUIModelSYMSubMode());
    runModeModel_ = addThing(things, new UICUtil::CUIModelSYMRunMode());
    modeFactory_ = addThing(things, new UICUtil::CUIActionInvokeSYMModeFactory());
    stitchWidthModel_ = addThing(things, new CUICSewModelStitchWidth(&parameters()));
    stitchLengthModel_ = addThing(things, new CUICSewModelStitchLength(&parameters()));
    saveRestoreParamsAction_ = addThing(things, new UICUtil::CUIActionSaveRestoreParams(&parameters()));
    hasLengthControlFeatureModel_ = addThing(things, new CUICSewModelHasLengthControlFeature(&parameters()));
    isManualSegmentFeatureActiveModel_ = addThing(things, new CUICSewModelIsManualSegmentFeatureActive(&parameters()));
    rewindToStartAction_ = addThing(things, new CUIActionSewRewindToStart());
    saveStitchSettingsAction_ = addThing(things, new CUIActionSewSaveStitchSettings());
    resetStitchSettingsAction_ = addThing(things, new CUIActionSewResetStitchSettings());
    clearStitchSettingsAction_ = addThing(things, new CUIActionSewClearStitchSettings(control_));
    if (control_ != nullptr) {
        // The advice model has to exist before its action, whose constructor is fatal for a null
        // model.
        museGuide_ = addThing(things, new CUICSewMuseGuide(control_));
        showMuseGuideAction_ = addThing(things, new CUIActionSewShowMuseGuide(museGuide_));
    }
    // Range and start value are set before the model joins the container, so it enters there as 0
    // (not busy) within 0 to 1.
    appValueModel_ = new UICUtil::CUIModelValue();
    appValueModel_->setMinimum(0);
    appValueModel_->setMaximum(1);
    appValueModel_->setValue(0);
    things.add(appValueModel_);
    return true;
}

void CUICSewApp::setBusy(bool busy) {
    // The model is null before create and again after forgetMembers; a busy change at those times
    // is dropped.
    if (appValueModel_ != nullptr) appValueModel_->setValue(busy ? 1 : 0);
}

void CUICSewApp::onInitialize(UICI::CUIConfirmationTokenRef token) {
    // Once the size has been taken from the screen no root is looked up again; without a root the
    // flag stays unset and the next initialising tries again. Multiplying before dividing keeps
    // the integer result: a root of 800 by 480 gives 600 by 53.
    peg::PegThing* root = CUICSewDisplaySettings::combinationThumbnailFromScreen() ? nullptr : sewRootWindow();
    if (root != nullptr) {
        CUICSewDisplaySettings::setCombinationThumbnailFromScreen();
        const peg::PegRectangle& rect = root->realRect();
        CUICSewDisplaySettings::setCombinationThumbnailSize(rect.width() * 3 / 4, rect.height() / 9);
    }
    setBusy(true);
    // At a change of mode the window keeps the screen before until the sewing screen is built and
    // shown, rather than the empty busy screen for a turn of the loop.
    if (shown_) UIF::CUIFWidget::holdFlush(true);
    token.release();
}

void CUICSewApp::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    // Lifts a hold that onInitialize may have set when the main window was not shown in between;
    // otherwise the window would stay unflushed.
    UIF::CUIFWidget::holdFlush(false);
    setBusy(true);
    token.release();
}

void CUICSewApp::enterSetup() { setBusy(true); }

void CUICSewApp::exitSetup() { setBusy(false); }

void CUICSewApp::prepareModeChange(UICI::CUIConfirmationTokenRef token) { token.release(); }

void CUICSewApp::showMainWindow(int32_t runMode, int32_t subMode) {
    // The modes are set before busy ends and the flush is let go, so the first picture that
    // reaches the window already belongs to the new mode.
    if (runModeModel_ != nullptr) runModeModel_->setRunMode(runMode);
    if (subModeModel_ != nullptr) subModeModel_->setSubMode(subMode);
    setBusy(false);
    UIF::CUIFWidget::holdFlush(false);
    // From now on onInitialize treats a further start as a change of mode and holds the flush.
    shown_ = true;
}

void CUICSewApp::terminateChildren() {
    // The base ends the children first; the pointers to them are dropped only afterwards.
    IUISubApp::terminateChildren();
    forgetMembers();
}

void CUICSewApp::forgetMembers() {
    // These members were shortcuts to things of the container. Null makes setBusy and
    // showMainWindow pass over them, and makes the getters return null instead of a thing that has
    // ended. A model added to create needs its line here too.
    modeFactory_ = nullptr;
    applyAndSaveAction_ = nullptr;
    revertAndSaveAction_ = nullptr;
    saveRestoreParamsAction_ = nullptr;
    addPatternToPersonalProgramAction_ = nullptr;
    clearStitchSettingsAction_ = nullptr;
    escapeAction_ = nullptr;
    deleteCombinationAction_ = nullptr;
    loadNewCombinationAction_ = nullptr;
    overwriteCombinationAction_ = nullptr;
    removeAllPatternsAction_ = nullptr;
    removePatternAction_ = nullptr;
    removePatternFromPersonalProgramAction_ = nullptr;
    resetStitchSettingsAction_ = nullptr;
    rewindToStartAction_ = nullptr;
    saveStitchSettingsAction_ = nullptr;
    showMuseGuideAction_ = nullptr;
    museGuide_ = nullptr;
    hasLengthControlFeatureModel_ = nullptr;
    isManualSegmentFeatureActiveModel_ = nullptr;
    presserFootWarningModel_ = nullptr;
    stitchLengthModel_ = nullptr;
    stitchWidthModel_ = nullptr;
    runModeModel_ = nullptr;
    subModeModel_ = nullptr;
    actionDelegator_ = nullptr;
    appValueModel_ = nullptr;
}

}  // namespace UICSew
