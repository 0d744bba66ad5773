/*
 * Switches between two windows, one for the service run mode and one for the production test, so
 * that only the current one keeps a widget tree. Both windows live from create() to
 * terminateChildren(), while their trees are built in showMainWindow() and released on a mode
 * switch, on entering setup and on deinitializing. create() must therefore have run before any of
 * these.
 */
#include "uickelto2/cuisubappservice.h"

#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuiwinptpam.h"
#include "uickelto2/cuiwinservice.h"
#include "uickelto2/uikelto2screen.h"
#include "uicutil/cuimodelsymsubmode.h"

namespace UICKelto2 {

CUISubAppService::CUISubAppService(OMThread* thread) : CUICSrcApp(thread) {}

CUISubAppService::~CUISubAppService() {
    delete service_;
    delete productionTest_;
}

bool CUISubAppService::create() {
    service_ = new CUIWinService(this);
    productionTest_ = new CUIWinPTPAM(this);
    calibrate_ = new CUIActionCalibrateTouch(nullptr);
    calibrate_->setParameters(&parameters());
    // Added before container().create() below, so the action is already in the container when that
    // runs.
    container().add(calibrate_);
    const bool base = CUICSrcApp::create();
    // Runs even if the base failed, because both results are taken before they are combined.
    const bool things = container().create();
    return base && things;
}

void CUISubAppService::showMainWindow(int32_t runMode, int32_t subMode) {
    if (runMode == kServiceRunMode || runMode == kProductionTestRunMode) {
        // Only the production test replaces sub-mode 0: there 0 becomes kIdlePam and 3 stays 3,
        // whereas in the service run mode 0 stays 0.
        screenSubMode_ = runMode == kProductionTestRunMode && subMode == 0 ? kIdlePam : subMode;
        // The decks follow the sub-mode model; set before a build, the tree comes up on the
        // sub-mode's card, and a menu's show action (which asks for idle) runs only when the
        // menus are meant to show.
        if (subModeModel() != nullptr) subModeModel()->setSubMode(screenSubMode_);
    }
    // The other window's tree is released before this one is built on the same screen root. A run
    // mode that is neither of the two leaves both trees as they are.
    if (runMode == kServiceRunMode) {
        productionTest_->releaseWidgets();
        service_->buildWidgets(screenRoot());
    } else if (runMode == kProductionTestRunMode) {
        service_->releaseWidgets();
        productionTest_->buildWidgets(screenRoot());
    }
    // The base receives the sub-mode as it was passed in, not the replaced value kept in
    // screenSubMode_.
    CUICSrcApp::showMainWindow(runMode, subMode);
}

void CUISubAppService::enterSetup() {
    service_->releaseWidgets();
    productionTest_->releaseWidgets();
}

void CUISubAppService::onInitialize(UICI::CUIConfirmationTokenRef token) { container().initialize(token); }

void CUISubAppService::onDeinitialize(UICI::CUIConfirmationTokenRef token) {
    // The widgets go before the container is deinitialized; the window objects stay, so a later
    // showMainWindow() can build again.
    service_->releaseWidgets();
    productionTest_->releaseWidgets();
    container().deinitialize(token);
}

void CUISubAppService::terminateChildren() {
    delete service_;
    // Nulling the pointers keeps the destructor, which deletes them too, from freeing a window
    // twice.
    service_ = nullptr;
    delete productionTest_;
    productionTest_ = nullptr;
    CUICSrcApp::terminateChildren();
}

}  // namespace UICKelto2
