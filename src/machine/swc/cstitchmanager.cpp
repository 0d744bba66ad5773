#include "swc/cstitchmanager.h"

#include "fatal/assertionfailed.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

CStitchManager::CStitchManager(OMThread* thread) : OMReactive(thread) {
    using C = CStitchManager;
    auto working = chart_.orState("working");
    auto sewing = chart_.leaf("sewing", working);
    auto editing = chart_.orState("editing", working).entry([](C& o) { o.editing_ = true; }).exit([](C& o) {
        o.editing_ = false;
    });
    chart_.leaf("selected", editing);
    chart_.leaf("deselected", editing).entry([](C& o) { o.deselected_ = true; }).exit([](C& o) {
        o.deselected_ = false;
    });

    chart_.on<evSWCEnterEditing>(sewing).to(editing);
    chart_.on<toSwcQuitEditing_CStitchManager_Event>(editing).to(sewing);
    setRootState(chart_.getRoot());
}

CStitchManager::~CStitchManager() = default;

bool CStitchManager::startBehavior() {
    if (CObservableReactive::startBehavior()) return true;
    trace(TCSI::TL_WARNING, " CStitchManager::startBehavior() failed !!!");
    return false;
}

void CStitchManager::enterEditing() {
    if (MMU::CEventPool<8>::pool<evSWCEnterEditing>().getUsedCount() != 0) return;
    auto* event = new evSWCEnterEditing();
    TQX_CHECK(send(event));
}

void CStitchManager::quitEditing() {
    toSwcQuitEditing_CStitchManager_Event event;
    takeEventAndCleanUp(&event);
}

bool CStitchManager::saveCombinationAsExp(bool useDedicatedName) {
    USPI::IUniversalSewingProcessor* usp =
        itsISewingController_ ? itsISewingController_->getItsIUniversalSewingProcessor() : nullptr;
    return usp != nullptr && usp->saveCombinationAsExp(useDedicatedName);
}

void CStitchManager::saveSettings() {
    USPI::IUniversalSewingProcessor* usp =
        itsISewingController_ ? itsISewingController_->getItsIUniversalSewingProcessor() : nullptr;
    if (usp != nullptr) usp->saveSettings();
}

}  // namespace SWC
