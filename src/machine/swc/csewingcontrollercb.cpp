/*
 * Passes each processor callback to the matching controller operation and evens out the
 * differences between the two interfaces. Where the processor expects a bool but the controller
 * returns nothing, the answer is a fixed true, which says only that the call was made. Results
 * that the controller delivers by reference are copied to the processor's pointer on success. The
 * object keeps no state besides the controller pointer, so the calls depend on no order among
 * themselves.
 */
#include "swc/csewingcontrollercb.h"

#include "fatal/assertionfailed.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswcstitchsnapshot.h"
#include "swc/isewingcontroller.h"

namespace SWC {

CSewingControllerCB::CSewingControllerCB(ISewingController* controller) : itsISewingController(controller) {
    // This is the only null check of the controller; the methods below use the pointer directly.
    TQX_CHECK(itsISewingController != nullptr);
}

bool CSewingControllerCB::applyTieUpStitchTarget() { return itsISewingController->applyTieUpStitchTarget(); }
void CSewingControllerCB::disableStart() { itsISewingController->disableStart(); }
void CSewingControllerCB::enableStart() { itsISewingController->enableStart(); }

bool CSewingControllerCB::forceNotification() {
    itsISewingController->forceNotification();
    return true;
}

MSBI::CSewCombinationStitches* CSewingControllerCB::updateSnapShotRanges(bool exporting) {
    // The controller's operation has no answer: the stitches come from the snapshot itself.
    CSwcStitchSnapShot* snapshot = itsISewingController->getItsCSwcStitchSnapShot();
    // Null tells the processor that there is no snapshot, so its caller has to allow for that as
    // well as for the stitches themselves.
    return snapshot != nullptr ? snapshot->getSnapShotInMachineRange(exporting) : nullptr;
}

bool CSewingControllerCB::getDragAndDropRegularSize(int32_t* value) {
    int32_t size = 0;
    const bool result = itsISewingController->getDragAndDropRegularSize(size);
    // Copies only a successful answer, so after false the caller's variable keeps its old value. A
    // null pointer is allowed and does not change the result: with a size of 9 and a null value
    // the method still returns true and writes nothing.
    if (result && value != nullptr) *value = size;
    return result;
}

bool CSewingControllerCB::getElongationProcessDelayTime(int32_t* value) {
    int32_t time = 0;
    const bool result = itsISewingController->getElongationProcessDelayTime(time);
    // Works as for the regular size: the time is written only after true and only to a non-null
    // pointer.
    if (result && value != nullptr) *value = time;
    return result;
}

bool CSewingControllerCB::isElementTreeProcessorEnabled() {
    CSwcConfiguration* configuration = itsISewingController->getItsCSwcConfiguration();
    // The order of the test matters, since && stops at a null configuration before the call
    // through it.
    return configuration != nullptr && configuration->getEnableElementTreeProcessor();
}

bool CSewingControllerCB::hasFabricFeedX() { return itsISewingController->hasFabricFeedX(); }
// The callback carries no pattern index, so -1 is passed instead of a real one.
bool CSewingControllerCB::initCombination() { return itsISewingController->initCombination(-1); }
void CSewingControllerCB::notifyTieUpStitchesChanged() { itsISewingController->notifyTieUpStitchesChanged(); }
bool CSewingControllerCB::applyNeedleBarClutchForCommand() {
    return itsISewingController->applyNeedleBarClutchForCommand();
}
bool CSewingControllerCB::applyNeedleBarClutch() { return itsISewingController->applyNeedleBarClutch(); }
void CSewingControllerCB::prepareForNewCombination() { itsISewingController->prepareForNewCombination(); }
void CSewingControllerCB::enterEditing() { itsISewingController->enterEditing(); }

bool CSewingControllerCB::quitEditing() {
    itsISewingController->quitEditing();
    return true;
}

bool CSewingControllerCB::refreshSnapShot() {
    itsISewingController->refreshSnapShot();
    return true;
}

bool CSewingControllerCB::refreshSnapShotPattern(int32_t patternIndex) {
    itsISewingController->refreshSnapShotPattern(patternIndex);
    return true;
}

bool CSewingControllerCB::refreshSnapShotSegment(int32_t, bool flag) {
    itsISewingController->refreshSnapShotSegment(flag ? 1 : 0, 0);
    return true;
}

bool CSewingControllerCB::refreshSnapShotCombination() {
    itsISewingController->refreshSnapShotCombination();
    return true;
}

bool CSewingControllerCB::rewindToCombinationStart() {
    // Level 0 goes back to the start of the combination; the next method uses level 1 for the
    // current pattern.
    itsISewingController->rewindByLevel(0);
    return true;
}

bool CSewingControllerCB::rewindToCurrentPattern() {
    itsISewingController->rewindByLevel(1);
    return true;
}

bool CSewingControllerCB::sendChangeParameterRequest(int32_t parameterId, bool value) {
    return itsISewingController->sendChangeParameterRequest(parameterId, value);
}

void CSewingControllerCB::sendParameterChanged(MMU::CRcPtr<PARI::CParameter> parameter) {
    itsISewingController->sendParameterChanged(parameter);
}

bool CSewingControllerCB::modifySnapShot(int32_t patternIndex, double factor) {
    return itsISewingController->modifySnapShot(patternIndex, factor);
}

bool CSewingControllerCB::analyseCombination() {
    itsISewingController->analyseCombination();
    return true;
}

bool CSewingControllerCB::setRecalculateMaxDifferenceCoords(bool flag) {
    itsISewingController->setRecalculateMaxDifferenceCoords(flag);
    return true;
}

void CSewingControllerCB::disableMsgBusHandling() { itsISewingController->disableMsgBusHandling(); }
void CSewingControllerCB::enableMsgBusHandling() { itsISewingController->enableMsgBusHandling(); }

}  // namespace SWC
