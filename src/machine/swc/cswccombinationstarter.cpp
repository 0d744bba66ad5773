#include "swc/cswccombinationstarter.h"

#include "fatal/assertionfailed.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

CSwcCombinationStarter::CSwcCombinationStarter(ISewingController* controller, OMThread* thread, bool)
    : OMReactive(thread), itsISewingController_(controller) {
    TQX_CHECK(controller != nullptr);
    auto working = chart_.orState("working").history();
    chart_.leaf("regularSewing", working);
    auto lengthControlMode = chart_.orState("lengthControlMode", working).history();
    chart_.leaf("sewingLMS", lengthControlMode).initial();
    chart_.leaf("sewingStCnt", lengthControlMode);
    chart_.leaf("sewingManual", lengthControlMode);
    setRootState(chart_.getRoot());
}

CSwcCombinationStarter::~CSwcCombinationStarter() = default;

void CSwcCombinationStarter::setControlLinkValue(ParameterPtr, const USPI::CUspElementPosition*, bool, bool, bool,
                                                 int32_t) {}

bool CSwcCombinationStarter::startBehavior() {
    if (CObservableReactive::startBehavior()) return true;
    trace(TCSI::TL_WARNING, " CSwcCombinationStarter::startBehavior() failed !!!");
    return false;
}

void CSwcCombinationStarter::rewind(int32_t, int32_t, int32_t, bool) {}
void CSwcCombinationStarter::rewindByLevel(int32_t) {}
void CSwcCombinationStarter::rewindToFirstPattern() {}
void CSwcCombinationStarter::rewindToLMSPattern() {}
void CSwcCombinationStarter::rewindToStitchCounterPattern() {}
void CSwcCombinationStarter::rewindToMmCounterPattern() {}
void CSwcCombinationStarter::rewindToManualPattern() {}
void CSwcCombinationStarter::releaseRewind(int32_t, int32_t, int32_t) {}
void CSwcCombinationStarter::readLengthControlMode() {}
void CSwcCombinationStarter::applyLengthControlModeValue() {}
void CSwcCombinationStarter::analyseCombination() {}
void CSwcCombinationStarter::applyLengthControlMode(ParameterPtr) {}
void CSwcCombinationStarter::enterLengthControlMode() {}
void CSwcCombinationStarter::leaveLengthControlMode() {}
void CSwcCombinationStarter::enterSewingManual() {}
void CSwcCombinationStarter::enterSewingLMS() {}
void CSwcCombinationStarter::enterSewingStCnt() {}

USPI::IUniversalSewingProcessor* CSwcCombinationStarter::processor() const {
    return itsISewingController_->getItsIUniversalSewingProcessor();
}

void CSwcCombinationStarter::rewindToVariant(int32_t, const char*) {}
void CSwcCombinationStarter::rewindForMode(int32_t) {}

}  // namespace SWC
