/*
 * Forwards the generators' events and parameter changes to the user callback found through the
 * holder. The callback is looked up on each call, so a change of registration takes effect with
 * the next event. Nothing is returned, so a caller cannot tell whether an event was delivered or
 * skipped.
 */
#include "usp/cswccoorddistributorcb.h"

#include "usp/cuniversalsewingprocessorcb.h"
#include "uspi/iuniversalsewingprocessorusercb.h"

namespace USP {

namespace {

// Null means either no holder or no registered user; callers treat both alike.
USPI::IUniversalSewingProcessorUserCB* userOf(CUniversalSewingProcessorCB* holder) {
    return holder == nullptr ? nullptr : holder->getItsIUniversalSewingProcessorUserCB();
}

}  // namespace

void CSwcCoordDistributorCB::notifyGeneratorFinished() {
    if (auto* user = userOf(itsHolder)) user->notifyTieUpStitchesChanged();
}

void CSwcCoordDistributorCB::notifyBackSteppingActivated() {
    if (auto* user = userOf(itsHolder)) user->applyNeedleBarClutchForCommand();
}

void CSwcCoordDistributorCB::notifyRegularSewingActivated() {
    if (auto* user = userOf(itsHolder)) user->applyNeedleBarClutch();
}

void CSwcCoordDistributorCB::changeBoolParameter(int32_t parameterId, bool value) {
    if (auto* user = userOf(itsHolder)) user->sendChangeParameterRequest(parameterId, value);
}

void CSwcCoordDistributorCB::publishParameter(MMU::CRcPtr<PARI::CParameter> parameter) {
    if (auto* user = userOf(itsHolder)) user->sendParameterChanged(parameter);
}

}  // namespace USP
