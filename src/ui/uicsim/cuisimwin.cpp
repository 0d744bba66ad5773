/*
 * Serves as the factory between the window's builder and the simulation's classes. Most methods
 * only construct an object and hand it over, so the caller has to take the reference that keeps
 * it. The track manager is the exception, as the window makes it once and holds it. The fabric is
 * reached through the simulation at each request and is not stored here.
 */
#include "uicsim/cuisimwin.h"

#include "uicsim/csimfabricobserver.h"
#include "uicsim/cuicsimmodelpfeitem.h"
#include "uicsim/cuicsimtrackmgr.h"
#include "uicsim/cuisimactionchangepfeitemvalue.h"
#include "uicsim/cuisimactionencoder.h"
#include "uicsim/cuisimactionkey.h"
#include "uicsim/cuisimactionpressedchangepfeitemvalue.h"
#include "uicsim/cuisimactionsavepfeitemvalues.h"
#include "uicsim/cuisimactionterminate.h"
#include "uicsim/cuisimkey.h"
#include "uicsim/cuisimmodelcontexthelp.h"
#include "uicsim/cuisimmodelkeyled.h"
#include "uicsim/cuisimulation.h"
#include "uuii/cuuiwinthread.h"

namespace UICSim {

void CUISimWin::CActionCopyScreenToClipboard::performWithValue(float) {
    // The window thread is looked up when the action runs, not when it is made, and the value
    // passed in has no effect.
    if (UUII::CUUIWinThread* thread = UUII::CUUIWinThread::findInstance()) thread->copyScreen();
}

// The simulation is kept as a plain pointer without a reference, so it has to outlive the window's
// use of it; null is allowed and gives no fabric.
CUISimWin::CUISimWin(CUISimulation* simulation) : simulation_(simulation) {}

CUISimWin::~CUISimWin() {
    if (trackMgr_ != nullptr) trackMgr_->release();
}

UIF::IUIFActionCB* CUISimWin::createActionChangePFEItemValue(const std::string& itemName, double value) {
    return new CUISimActionChangePFEItemValue(itemName, value);
}

UIF::IUIFActionCB* CUISimWin::createActionCopyScreenToClipboard() { return new CActionCopyScreenToClipboard(); }

UIF::IUIFActionCB* CUISimWin::createActionEncoder(int32_t encoder, int32_t value) {
    return new CUISimActionEncoder(encoder, value);
}

UIF::IUIFActionPosCB* CUISimWin::createActionKey(int32_t keyCode, int32_t pressed) {
    // The higher bits of pressed are masked off: 0x101 makes a press action, 0x100 a release
    // action.
    return new CUISimActionKey(static_cast<uint16_t>(keyCode), (pressed & 0xFF) != 0);
}

CUISimKey* CUISimWin::createKey(int32_t keyCode) {
    // Narrowed once, so that the shortest press is chosen for the very code the key sends: 65542
    // becomes 6 for both.
    const auto code = static_cast<uint16_t>(keyCode);
    return new CUISimKey(code, CUISimKey::shortestPressMs(code));
}

UIF::IUIFActionPosCB* CUISimWin::createActionPressedChangePFEItemValue(const std::string& itemName, double value) {
    return new CUISimActionPressedChangePFEItemValue(itemName, value);
}

UIF::IUIFActionCB* CUISimWin::createActionSavePFEItemValues() { return new CUISimActionSavePFEItemValues(); }

UIF::IUIFActionCB* CUISimWin::createActionTerminate() { return new CUISimActionTerminate(); }

CUISimModelContextHelp* CUISimWin::createModelContextHelp() { return new CUISimModelContextHelp(); }

CUISimModelKeyLED* CUISimWin::createModelKeyLED(int32_t ledId) { return new CUISimModelKeyLED(ledId); }

UIF::CUIFValueModel* CUISimWin::createModelPFEItem(const std::string& itemName, int32_t angle) {
    return new CUICSimModelPFEItem(itemName, angle);
}

CSimFabricObserver* CUISimWin::getFabricObserver() {
    // Asked anew each time, because the simulation deletes its observer when its children are
    // terminated; a pointer kept past that step would dangle.
    return simulation_ != nullptr ? simulation_->getFabricObserver() : nullptr;
}

UIF::CUIFValueModel* CUISimWin::getFabric() {
    CSimFabricObserver* observer = getFabricObserver();
    return observer != nullptr ? observer->getFabric() : nullptr;
}

CUICSimTrackMgr* CUISimWin::getTrackMgr() {
    if (trackMgr_ == nullptr) {
        trackMgr_ = new CUICSimTrackMgr();
        // This reference lasts until the window's destructor; a caller who needs the manager for
        // longer takes its own.
        trackMgr_->retain();
    }
    return trackMgr_;
}

}  // namespace UICSim
