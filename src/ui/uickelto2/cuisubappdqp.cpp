/*
 * Plugs a window and key bindings into the sewing base. The base obtains the window through
 * makeWindow(), and onInitialize() then writes the display settings, builds the widgets, binds the
 * keys and finally initializes the container. Which action the escape key gets depends on the run
 * mode at that moment.
 */
#include "uickelto2/cuisubappdqp.h"

#include "uici/cuithingcontainer.h"
#include "uicsew/cuiactionsewclearstitchsettings.h"
#include "uicsew/cuiactionsewrewindtostart.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionselectvalue.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "uickelto2/cuiwindqp.h"
#include "uickelto2/uikelto2keys.h"
#include "uickelto2/uikelto2screen.h"
#include "uickelto2/uikelto2sewsettings.h"

namespace UICKelto2 {

CUISubAppDQP::CUISubAppDQP(OMThread* thread) : CUISubAppSewBase(thread, "CUISubAppDQP", UICSew::CUICSewControl::kDQP) {}

// The unchecked downcast holds because makeWindow() creates nothing but a CUIWinDQP; a change
// there must be matched here.
CUIWinDQP* CUISubAppDQP::mainWindow() const { return static_cast<CUIWinDQP*>(window()); }

UICSew::CUICSewWin* CUISubAppDQP::makeWindow() { return new CUIWinDQP(this); }

void CUISubAppDQP::onInitialize(UICI::CUIConfirmationTokenRef token) {
    // The base goes first, since the steps below use the window, screen root and key delegator it
    // provides.
    CUISubAppSewBase::onInitialize(token);
    writeSewDisplaySettings(kStitchRegulatorCombinationWidth);
    // Without a window or a screen root the widgets are skipped, yet the keys are still bound and
    // the container initialized.
    if (mainWindow() != nullptr && screenRoot() != nullptr) mainWindow()->createWidgets(screenRoot());
    bindKeys();
    container().initialize(token);
}

void CUISubAppDQP::bindKeys() {
    // The offset keys are bound by this call, which also yields the delegator for the rest; null
    // means no further key is bound.
    UICUtil::CUIVFMActionDelegator* keys = bindOffsetKeys();
    if (keys == nullptr) return;
    UICUtil::CUIActionInvokeSYMModeFactory* modes = modeFactory();
    // In its own run mode the escape key clears the stitch settings, elsewhere it returns to the
    // mode it came from.
    if (runMode() == Keys::kStitchRegulatorRunMode)
        keys->addAction(17, clearStitchSettingsAction());
    else
        keys->addAction(17, modes->createChangeToPreviousSystemMode());
    keys->addAction(18, modes->createChangeMode(Keys::kSetupRunMode, Keys::kIdleSubMode));
    keys->addAction(16, rewindToStartAction());
    // Without a sewing control, key 19 and keys 23 to 27 get no action here, while 16, 17 and 18
    // keep theirs.
    if (UICSew::CUICSewControl* sewing = control()) {
        keys->addAction(19, new UICUtil::CUIActionSelectValue(sewing->tutorialIsActiveModel(), 1.0f));
        // Every category key opens the stitch regulator's own patterns.
        for (int32_t function = 23; function <= 27; ++function)
            keys->addAction(function, sewing->createCategoryAction(UICSew::CUICSewControl::kDQP));
    }
}

}  // namespace UICKelto2
