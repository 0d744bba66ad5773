#include "swc/cswclmssensorcb.h"

#include "fatal/assertionfailed.h"
#include "swc/isewingcontroller.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"

namespace SWC {

CSwcLMSSensorCB::CSwcLMSSensorCB(ISewingController* controller, OMThread* thread, bool)
    : OMReactive(thread), itsISewingController(controller) {
    TQX_CHECK(itsISewingController != nullptr);
    auto inactive = chart_.leaf("inactive");
    // Waiting for the presser foot is taken and forgotten until measuring exists.
    chart_.on<evSwcWaitForLmsPresserFootIsPossible>(inactive);
    setRootState(chart_.getRoot());
}

CSwcLMSSensorCB::~CSwcLMSSensorCB() = default;

bool CSwcLMSSensorCB::startBehavior() {
    if (OMReactive::startBehavior()) return true;
    trace(TCSI::TL_WARNING, " CSwcLMSSensorCB::startBehavior() failed !!!");
    return false;
}

void CSwcLMSSensorCB::setLMSActive(bool active) { itsISewingController->setMyWaitForLMS(active); }

void CSwcLMSSensorCB::setToolResolution(int32_t resolution) {
    if (resolution > 0) myToolResolution = resolution;
}

int32_t CSwcLMSSensorCB::lengthToSteps(double length) const {
    return static_cast<int32_t>(length * 1000.0) / myToolResolution;
}

void CSwcLMSSensorCB::setSensorSteps(int32_t steps) {
    mySensorSteps = steps;
    itsISewingController->valueFromLMSReceived();
}

void CSwcLMSSensorCB::receiveEvSwcWaitForLmsPresserFootIsPossible() {
    if (nrOfInstances<evSwcWaitForLmsPresserFootIsPossible>() != 0) return;
    TQX_CHECK(send(new evSwcWaitForLmsPresserFootIsPossible()));
}

void CSwcLMSSensorCB::receiveEvSwcLmsPresserFootIsPossibleSignaled() {
    if (nrOfInstances<evSwcLmsPresserFootIsPossibleSignaled>() != 0) return;
    TQX_CHECK(send(new evSwcLmsPresserFootIsPossibleSignaled()));
}

const char* CSwcLMSSensorCB::getStateName() const { return chart_.getCurrentStateName(""); }

}  // namespace SWC
