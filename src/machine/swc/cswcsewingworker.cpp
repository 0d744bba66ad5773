/*
 * Supplies the default behaviour behind the sewing worker interface, plus a helper that sorts
 * range limits. The defaults come in two kinds: quiet ones that do nothing or return false, and
 * fatal ones that trace the method name and then raise an assertion. Two local helpers carry the
 * fatal path, one for a bare name and one that also prints an argument. A strategy class overrides
 * what it supports, so a quiet default can be reached in normal running while a fatal one means
 * that an override is absent.
 */
#include "swc/cswcsewingworker.h"

#include <string>
#include <utility>

#include "fatal/assertionfailed.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

// Must not return: the bool and int32_t methods below have no return statement after calling it,
// which is valid only because of the noreturn promise. The line comes from the caller since
// __LINE__ written in here would name this helper instead of the method that was reached.
[[noreturn]] void cswcSewingWorkerBaseFatal(const char* operation, int line) {
    trace(TCSI::TL_ERROR, std::string("CSwcSewingWorker::") + operation + "()  base class does nothing");
    ::assertionFailedAt(__FILE__, line);
}

// Variant for methods with one telling argument. For stitch 7, doUpdateCurrentStitch traces
// "CSwcSewingWorker::doUpdateCurrentStitch( 7 )  base class does nothing". T must be a type that
// the typed writer can stream.
template <typename T>
[[noreturn]] void cswcSewingWorkerBaseFatalWith(const char* operation, const T& value, int line) {
    auto writer = trace.writer(TCSI::TL_ERROR);
    // The writer may be null; then only the text is skipped and the assertion below is still
    // raised.
    if (BTI::ITypedWriter* w = writer.get())
        *w << "CSwcSewingWorker::" << operation << "( " << value << " )  base class does nothing";
    ::assertionFailedAt(__FILE__, line);
}

}  // namespace

// Both pointers are stored first and checked in the body. A derived constructor's body runs after
// this one, so it builds its own objects only once these checks have been made.
CSwcSewingWorker::CSwcSewingWorker(CSwcConfiguration* configuration, ISewingController* controller)
    : itsCSwcConfiguration_(configuration), itsISewingController_(controller) {
    TQX_CHECK(configuration != nullptr);
    TQX_CHECK(controller != nullptr);
}

// Deletes neither the configuration nor the controller; the worker only borrows them.
CSwcSewingWorker::~CSwcSewingWorker() = default;

// False from a quiet default is an ordinary answer, so a caller can't tell "not supported" from
// "not done" by the result.
bool CSwcSewingWorker::applyTieUpStitchTarget() { return false; }
bool CSwcSewingWorker::notifySewingWorker(int32_t) { return false; }
void CSwcSewingWorker::refreshCommandList() {}
void CSwcSewingWorker::disableActuations() {}
void CSwcSewingWorker::enableActuations() {}
void CSwcSewingWorker::doEnterSilentMode() { cswcSewingWorkerBaseFatal("doEnterSilentMode", __LINE__); }
void CSwcSewingWorker::doExitSilentMode() { cswcSewingWorkerBaseFatal("doExitSilentMode", __LINE__); }
void CSwcSewingWorker::doForceProcessTrigger() { cswcSewingWorkerBaseFatal("doForceProcessTrigger", __LINE__); }
bool CSwcSewingWorker::doInitialize() { return false; }
bool CSwcSewingWorker::doPrepareDQPFreeHandSewingMode() {
    cswcSewingWorkerBaseFatal("doPrepareDQPFreeHandSewingMode", __LINE__);
}
bool CSwcSewingWorker::doPrepareDQPSewingMode() { cswcSewingWorkerBaseFatal("doPrepareDQPSewingMode", __LINE__); }
bool CSwcSewingWorker::doPrepareSewingMode() { cswcSewingWorkerBaseFatal("doPrepareSewingMode", __LINE__); }
bool CSwcSewingWorker::doReadConfiguration() { return false; }
void CSwcSewingWorker::doRegisterCB() { cswcSewingWorkerBaseFatal("doRegisterCB", __LINE__); }
void CSwcSewingWorker::doRestartActuations() { cswcSewingWorkerBaseFatal("doRestartActuations", __LINE__); }
void CSwcSewingWorker::doUnregisterCB() { cswcSewingWorkerBaseFatal("doUnregisterCB", __LINE__); }
// The second parameter stays unnamed because the trace shows the stitch only.
void CSwcSewingWorker::doUpdateCurrentStitch(int32_t stitch, bool) {
    cswcSewingWorkerBaseFatalWith("doUpdateCurrentStitch", stitch, __LINE__);
}
void CSwcSewingWorker::doUpdatePresserFootPressure(double pressure) {
    cswcSewingWorkerBaseFatalWith("doUpdatePresserFootPressure", pressure, __LINE__);
}
int32_t CSwcSewingWorker::doUpdateThreadTension() { cswcSewingWorkerBaseFatal("doUpdateThreadTension", __LINE__); }
int32_t CSwcSewingWorker::doUpdateUpperFeedY() { cswcSewingWorkerBaseFatal("doUpdateUpperFeedY", __LINE__); }
// The range getters leave all eight references untouched, so a caller has to set them beforehand
// if it reads them afterwards.
void CSwcSewingWorker::getFeedXRanges(float&, float&, float&, float&, long&, long&, long&, long&) {}
void CSwcSewingWorker::getFeedYRanges(float&, float&, float&, float&, long&, long&, long&, long&) {}
void CSwcSewingWorker::getNeedlePositionXRanges(float&, float&, float&, float&, long&, long&, long&, long&) {}
void CSwcSewingWorker::handleFadeAndBreak() { cswcSewingWorkerBaseFatal("handleFadeAndBreak", __LINE__); }
void CSwcSewingWorker::handleRestartSegment(int32_t segment) {
    cswcSewingWorkerBaseFatalWith("handleRestartSegment", segment, __LINE__);
}
bool CSwcSewingWorker::hasFabricFeedX() { cswcSewingWorkerBaseFatal("hasFabricFeedX", __LINE__); }
bool CSwcSewingWorker::hasNeedleBarClutch() { cswcSewingWorkerBaseFatal("hasNeedleBarClutch", __LINE__); }
void CSwcSewingWorker::getRegularSupplierValue() {}
bool CSwcSewingWorker::isRelativeCoordsRegion() { return false; }
void CSwcSewingWorker::forwardParameterChange(ParameterPtr) {}
void CSwcSewingWorker::setNeedleBarClutchRequired(bool) {}
void CSwcSewingWorker::setNeedleBarClutchEngaged(bool) {}
void CSwcSewingWorker::notifyController(int32_t) {}
void CSwcSewingWorker::updateThreadTensionStrategy(ParameterPtr) {}
void CSwcSewingWorker::setFeedXRangeMode(bool) {}
void CSwcSewingWorker::setSecuringStitchMode(ParameterPtr) {}
void CSwcSewingWorker::processSecuringRequest(bool, ParameterPtr, ParameterPtr, bool) {}
void CSwcSewingWorker::processStitchValue(ParameterPtr) {}
void CSwcSewingWorker::refreshNeedleBarClutch() {}
void CSwcSewingWorker::updateTieUpStitches() {}
void CSwcSewingWorker::releaseDedicatedTieUpStitches(int32_t) {}
void CSwcSewingWorker::toggleNeedleBarClutch() {}
void CSwcSewingWorker::setDQPInsertSecuringStitchesIsActive(bool active) {
    cswcSewingWorkerBaseFatalWith("setDQPInsertSecuringStitchesIsActive", active, __LINE__);
}
// Uses the plain helper, as the valued one takes a single argument and this call has thirteen.
void CSwcSewingWorker::setMaxDifferenceCoords(double, double, double, double, double, double, double, double, double,
                                              double, double, double, bool) {
    cswcSewingWorkerBaseFatal("setMaxDifferenceCoords", __LINE__);
}
void CSwcSewingWorker::setMyWaitForLMS(bool wait) { cswcSewingWorkerBaseFatalWith("setMyWaitForLMS", wait, __LINE__); }
void CSwcSewingWorker::setNeedleBarClutchState(bool engaged) {
    cswcSewingWorkerBaseFatalWith("setNeedleBarClutchState", engaged, __LINE__);
}
void CSwcSewingWorker::onThreadTensionParameterChanged(ParameterPtr) {}
void CSwcSewingWorker::onThreadTensionStrategyParameterChanged(ParameterPtr) {}
bool CSwcSewingWorker::switchToPreviousGenerator() { return false; }
void CSwcSewingWorker::switchToRegularGenerator(bool) {}
void CSwcSewingWorker::dropSecuringResume() {}
void CSwcSewingWorker::valueFromLMSReceived() { cswcSewingWorkerBaseFatal("valueFromLMSReceived", __LINE__); }

namespace {

// Turns two limits into an ascending pair at or below zero. Signs are fixed before the order is,
// because mirroring reverses it: 2 and 5 become -2 and -5, and the swap then gives -5 and -2. Zero
// keeps its value.
template <typename T>
void cswcSewingWorkerOrderNegative(T& low, T& high) {
    if (low > 0) low = -low;
    if (high > 0) high = -high;
    if (high < low) std::swap(low, high);
}

// Mirror image for the positive side: -3 and 1 become 3 and 1, and are swapped to 1 and 3.
template <typename T>
void cswcSewingWorkerOrderPositive(T& low, T& high) {
    if (low < 0) low = -low;
    if (high < 0) high = -high;
    if (low > high) std::swap(low, high);
}

}  // namespace

// Each pair is handled alone, and the float set is never compared with the long set. Floats 2, 5,
// -3, 1 come out as -5, -2, 1, 3. A set already in order passes unchanged, so a repeated call does
// no harm.
void CSwcSewingWorker::normalizeRanges(float& a, float& b, float& c, float& d, long& e, long& f, long& g, long& h) {
    cswcSewingWorkerOrderNegative(a, b);
    cswcSewingWorkerOrderPositive(c, d);
    cswcSewingWorkerOrderNegative(e, f);
    cswcSewingWorkerOrderPositive(g, h);
}

}  // namespace SWC
