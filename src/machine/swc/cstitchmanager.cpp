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

void CStitchManager::rewind(int32_t, int32_t, int32_t) {}

bool CStitchManager::startBehavior() {
    if (CObservableReactive::startBehavior()) return true;
    trace(TCSI::TL_WARNING, " CStitchManager::startBehavior() failed !!!");
    return false;
}

USPI::IUniversalSewingProcessor* CStitchManager::processor() const {
    return itsISewingController_ ? itsISewingController_->getItsIUniversalSewingProcessor() : nullptr;
}

uint16_t CStitchManager::getPatternCount() { return 0; }
bool CStitchManager::getCombinationTitle(std::string&) { return false; }
bool CStitchManager::isCombinationEmpty() { return true; }

bool CStitchManager::saveCombinationAsExp(bool useDedicatedName) {
    USPI::IUniversalSewingProcessor* usp = processor();
    return usp != nullptr && usp->saveCombinationAsExp(useDedicatedName);
}

void CStitchManager::saveSettings() {
    USPI::IUniversalSewingProcessor* usp = processor();
    if (usp != nullptr) usp->saveSettings();
}

bool CStitchManager::loadNewCombination(const ReaderPtr&, ISewingController*) { return false; }
void CStitchManager::loadAndInsertPattern(const ReaderPtr&, int32_t, ISewingController*) {}
void CStitchManager::loadCombinationAndReplacePattern(const ReaderPtr&, int32_t, ISewingController*) {}
void CStitchManager::removePatternFromCombination(int32_t, ISewingController*) {}
void CStitchManager::rewindToStart() {}
void CStitchManager::saveCombination(const WriterPtr&) {}
void CStitchManager::saveStitchSettings() {}
void CStitchManager::resetStitchSettings(int32_t, int32_t) {}
bool CStitchManager::connectStitches(ParameterPtr) { return false; }

void CStitchManager::enterEditing() {
    if (MMU::CEventPool<8>::pool<evSWCEnterEditing>().getUsedCount() != 0) return;
    auto* event = new evSWCEnterEditing();
    TQX_CHECK(send(event));
}

void CStitchManager::quitEditing() {
    toSwcQuitEditing_CStitchManager_Event event;
    takeEventAndCleanUp(&event);
}

void CStitchManager::selectionInvalidated() {}
void CStitchManager::selectionValidated() {}
void CStitchManager::startSewing(int32_t) {}
void CStitchManager::postProcessing() {}
void CStitchManager::releaseTieUpStitches() {}
void CStitchManager::reapplyMultiPatternMode() {}

bool CStitchManager::isImplicitRewind() { return true; }
void CStitchManager::rewindToLengthControlPattern() {}
void CStitchManager::resumeAtSelection() {}
void CStitchManager::rewindToPatternGroup() {}
void CStitchManager::leaveEditingForSewing() {}
void CStitchManager::doPostProcessing() {}

}  // namespace SWC
