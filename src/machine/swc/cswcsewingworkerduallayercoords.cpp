/*
 * Implements the sewing worker by forwarding to two objects that it creates and owns: a coordinate
 * distributor and a clock generator that works on that distributor. Stitch, tension, tie-up,
 * securing and clutch calls go to the distributor, while window registration and the LMS wait go
 * to the clock generator. Silent mode and start-up involve both, distributor first. Questions
 * about axes and the preparation of sewing modes go to the shared axis server instead. The worker
 * keeps hardly any logic of its own, so results are mostly passed back as the helpers give them.
 */
#include "swc/cswcsewingworkerduallayercoords.h"

#include "fatal/assertionfailed.h"
#include "swc/cswcaxisserver.h"
#include "swc/cswcclockgenerator.h"
#include "swc/cswccoorddistributor.h"
#include "swc/cswclogicalaxis.h"
#include "swc/iswccommandgetter.h"
#include "swc/swctrace.h"
#include "swci/isewingcontrollermgr.h"
#include "tcsi/ctracescopetimer.h"

namespace SWC {

namespace {

// Fallback source for the working thread. Returns null when there is no controller manager, and
// that null is then handed on to both owned objects.
OMThread* cswcSewingWorkerThread() {
    SWCI::ISewingControllerMGR* manager = SWCI::ISewingControllerMGR::getInstance();
    return manager != nullptr ? manager->getThread() : nullptr;
}

// Reads one axis into the eight limits, in the slot order that normalizeRanges establishes. The
// same getter name serves both halves: the argument type, float or long, selects the form of the
// value.
void cswcSewingWorkerRanges(CSwcLogicalAxis* axis, float& a, float& b, float& c, float& d, long& e, long& f, long& g,
                            long& h) {
    // With no such axis the outputs keep what the caller put in them; no zeros are written.
    if (axis == nullptr) return;
    axis->getMaxNegativeValue(a);
    axis->getMinNegativeValue(b);
    axis->getMinPositiveValue(c);
    axis->getMaxPositiveValue(d);
    axis->getMaxNegativeValue(e);
    axis->getMinNegativeValue(f);
    axis->getMinPositiveValue(g);
    axis->getMaxPositiveValue(h);
}

}  // namespace

// The base constructor has already checked the configuration and the controller when this body
// runs. The thread is optional: null selects the manager's thread.
CSwcSewingWorkerDualLayerCoords::CSwcSewingWorkerDualLayerCoords(CSwcConfiguration* configuration,
                                                                 ISewingController* controller, OMThread* thread)
    : CSwcSewingWorker(configuration, controller) {
    // Resolved once, so that the distributor and the clock generator are given the same thread.
    OMThread* working = thread != nullptr ? thread : cswcSewingWorkerThread();
    // Has to exist before the clock generator, whose constructor takes the pointer to it.
    itsCSwcCoordDistributor_ = new CSwcCoordDistributor(controller, working);
    TQX_CHECK(itsCSwcCoordDistributor_ != nullptr);
    itsCSwcClockGenerator_ = new CSwcClockGenerator(controller, itsCSwcCoordDistributor_, working);
    TQX_CHECK(itsCSwcClockGenerator_ != nullptr);
}

// Reverse order of creation: the clock generator was given a pointer to the distributor, so it has
// to go first or it would be left holding a dangling pointer.
CSwcSewingWorkerDualLayerCoords::~CSwcSewingWorkerDualLayerCoords() {
    delete itsCSwcClockGenerator_;
    delete itsCSwcCoordDistributor_;
}

bool CSwcSewingWorkerDualLayerCoords::applyTieUpStitchTarget() {
    return itsCSwcCoordDistributor_->applyTieUpStitchTarget();
}
void CSwcSewingWorkerDualLayerCoords::refreshCommandList() { itsCSwcCoordDistributor_->refreshCommandList(); }
// Actuation is switched through a static function of the axis class, so the setting isn't tied to
// this worker: a second worker in the process would be affected as well.
void CSwcSewingWorkerDualLayerCoords::disableActuations() { CSwcLogicalAxis::setMyActuationsEnabled(false); }
void CSwcSewingWorkerDualLayerCoords::enableActuations() { CSwcLogicalAxis::setMyActuationsEnabled(true); }

// Both objects must change mode together. The distributor goes first here, and also on exit, where
// the order is not reversed.
void CSwcSewingWorkerDualLayerCoords::doEnterSilentMode() {
    itsCSwcCoordDistributor_->toEnterSilentMode();
    itsCSwcClockGenerator_->toEnterSilentMode();
}

void CSwcSewingWorkerDualLayerCoords::doExitSilentMode() {
    itsCSwcCoordDistributor_->toExitSilentMode();
    itsCSwcClockGenerator_->toExitSilentMode();
}

// Starts the current combination in the distributor. doRestartActuations comes through here too,
// so a change made here also alters a restart.
void CSwcSewingWorkerDualLayerCoords::doForceProcessTrigger() {
    // The timer is a local object that lives until the function returns, so it spans the
    // distributor call below. It must stay a named variable; a temporary would end at once.
    TCSI::CTraceScopeTimer timer(timeTrace.source(), TCSI::TL_INFO, TCSI::TC_OUT,
                                 "SWC::CSwcSewingWorkerDualLayerCoords::doForceProcessTrigger()");
    itsCSwcCoordDistributor_->toSWCStartCurrentCombination();
}

// Both results are taken before they are combined. Writing the two calls directly into the &&
// would skip the clock generator whenever the distributor fails to start.
bool CSwcSewingWorkerDualLayerCoords::doInitialize() {
    const bool distributor = itsCSwcCoordDistributor_->startBehavior();
    const bool generator = itsCSwcClockGenerator_->startBehavior();
    // True only if both started. After false one of them may still be running, as nothing is
    // rolled back here.
    return distributor && generator;
}

// The three prepare methods touch neither owned object; they return the axis server's answer to
// assigning the axes for the mode in question.
bool CSwcSewingWorkerDualLayerCoords::doPrepareDQPFreeHandSewingMode() {
    return CSwcAxisServer::getInstance().assignAxesForDQPFreeHandSewing();
}
bool CSwcSewingWorkerDualLayerCoords::doPrepareDQPSewingMode() {
    return CSwcAxisServer::getInstance().assignAxesForDQPSewing();
}
bool CSwcSewingWorkerDualLayerCoords::doPrepareSewingMode() {
    return CSwcAxisServer::getInstance().assignAxesForRegularSewing();
}
// Covers the distributor alone; the clock generator reads no configuration through this call.
bool CSwcSewingWorkerDualLayerCoords::doReadConfiguration() { return itsCSwcCoordDistributor_->readConfiguration(); }
// The window belongs to the clock generator, so registering has no effect on the distributor.
// doUnregisterCB is the counterpart.
void CSwcSewingWorkerDualLayerCoords::doRegisterCB() { itsCSwcClockGenerator_->registerWindow(); }
// A restart is the same as a forced trigger, and it appears in the time trace under that name. The
// call is virtual, so a subclass that overrides doForceProcessTrigger changes this as well.
void CSwcSewingWorkerDualLayerCoords::doRestartActuations() { doForceProcessTrigger(); }
void CSwcSewingWorkerDualLayerCoords::doUnregisterCB() { itsCSwcClockGenerator_->unregisterWindow(); }

// The flag selects between two separate distributor calls; the stitch number is passed on
// unchecked in both cases.
void CSwcSewingWorkerDualLayerCoords::doUpdateCurrentStitch(int32_t stitch, bool immediately) {
    if (immediately) {
        itsCSwcCoordDistributor_->updateCurrentStitchImmediately(stitch);
    } else {
        itsCSwcCoordDistributor_->updateCurrentStitch(stitch);
    }
}

void CSwcSewingWorkerDualLayerCoords::doUpdatePresserFootPressure(double pressure) {
    itsCSwcCoordDistributor_->updatePresserFootPressure(pressure);
}
int32_t CSwcSewingWorkerDualLayerCoords::doUpdateThreadTension() {
    return itsCSwcCoordDistributor_->updateThreadTension();
}
int32_t CSwcSewingWorkerDualLayerCoords::doUpdateUpperFeedY() { return itsCSwcCoordDistributor_->updateUpperFeedY(); }

// The axis is fetched from the server on every call, so the limits follow whatever axis the server
// returns at that moment. The same goes for the two getters below.
void CSwcSewingWorkerDualLayerCoords::getFeedXRanges(float& a, float& b, float& c, float& d, long& e, long& f, long& g,
                                                     long& h) {
    cswcSewingWorkerRanges(CSwcAxisServer::getInstance().getFeedXAxis(), a, b, c, d, e, f, g, h);
}
void CSwcSewingWorkerDualLayerCoords::getFeedYRanges(float& a, float& b, float& c, float& d, long& e, long& f, long& g,
                                                     long& h) {
    cswcSewingWorkerRanges(CSwcAxisServer::getInstance().getFeedYAxis(), a, b, c, d, e, f, g, h);
}
void CSwcSewingWorkerDualLayerCoords::getNeedlePositionXRanges(float& a, float& b, float& c, float& d, long& e, long& f,
                                                               long& g, long& h) {
    cswcSewingWorkerRanges(CSwcAxisServer::getInstance().getNeedlePositionXAxis(), a, b, c, d, e, f, g, h);
}

// Timed in the same way as doForceProcessTrigger. The segment number isn't part of the traced
// name.
void CSwcSewingWorkerDualLayerCoords::handleRestartSegment(int32_t segment) {
    TCSI::CTraceScopeTimer timer(timeTrace.source(), TCSI::TL_INFO, TCSI::TC_OUT,
                                 "SWC::CSwcSewingWorkerDualLayerCoords::handleRestartSegment()");
    itsCSwcCoordDistributor_->restartSegment(segment);
}

bool CSwcSewingWorkerDualLayerCoords::hasFabricFeedX() {
    CSwcLogicalAxis* axis = CSwcAxisServer::getInstance().getFeedXAxis();
    // The null test comes first so that a machine without this axis answers false instead of
    // calling through a null pointer. An axis that exists but isn't available gives false too.
    return axis != nullptr && axis->isAxisAvailable();
}
// Also serves as the guard in setNeedleBarClutchState.
bool CSwcSewingWorkerDualLayerCoords::hasNeedleBarClutch() {
    CSwcLogicalAxis* axis = CSwcAxisServer::getInstance().getNeedleBarClutchAxis();
    return axis != nullptr && axis->isAxisAvailable();
}
void CSwcSewingWorkerDualLayerCoords::getRegularSupplierValue() { itsCSwcCoordDistributor_->getRegularSupplierValue(); }
bool CSwcSewingWorkerDualLayerCoords::isRelativeCoordsRegion() {
    return itsCSwcCoordDistributor_->isRelativeCoordsRegion();
}
void CSwcSewingWorkerDualLayerCoords::sendTieUpStitchesParameter() {
    itsCSwcCoordDistributor_->sendTieUpStitchesParameter();
}
void CSwcSewingWorkerDualLayerCoords::setAxesSharedMode(bool shared) {
    itsCSwcCoordDistributor_->setAxesSharedMode(shared);
}

void CSwcSewingWorkerDualLayerCoords::forwardParameterChange(ParameterPtr parameter) {
    itsCSwcCoordDistributor_->forwardParameterChange(parameter);
}
// The bool is the distributor's own result. Unlike setNeedleBarClutchState, this call and
// applyNeedleBarClutch don't ask first whether a clutch is available.
bool CSwcSewingWorkerDualLayerCoords::applyNeedleBarClutchForCommand() {
    return itsCSwcCoordDistributor_->applyNeedleBarClutchForCommand();
}
bool CSwcSewingWorkerDualLayerCoords::applyNeedleBarClutch() {
    return itsCSwcCoordDistributor_->applyNeedleBarClutch();
}
void CSwcSewingWorkerDualLayerCoords::setNeedleBarClutchRequired(bool required) {
    itsCSwcCoordDistributor_->setNeedleBarClutchRequired(required);
}
void CSwcSewingWorkerDualLayerCoords::setNeedleBarClutchEngaged(bool engaged) {
    itsCSwcCoordDistributor_->setNeedleBarClutchEngaged(engaged);
}
// Goes to the controller passed at construction, not to the distributor or the clock generator.
void CSwcSewingWorkerDualLayerCoords::notifyController(int32_t value) {
    itsISewingController_->getHistoryCommandCount(value);
}
void CSwcSewingWorkerDualLayerCoords::updateThreadTensionStrategy(ParameterPtr parameter) {
    itsCSwcCoordDistributor_->updateThreadTensionStrategy(parameter);
}
void CSwcSewingWorkerDualLayerCoords::setFeedXRangeMode(bool active) {
    itsCSwcCoordDistributor_->setFeedXRangeMode(active);
}
void CSwcSewingWorkerDualLayerCoords::setSecuringStitchMode(ParameterPtr mode) {
    itsCSwcCoordDistributor_->setSecuringStitchMode(mode);
}
void CSwcSewingWorkerDualLayerCoords::setDefaultAxisValue(bool blocked) {
    itsCSwcCoordDistributor_->setDefaultAxisValue(blocked);
}
// Argument order matters: both flags are bool and both pointers have the same type, so a mix-up
// would compile without complaint.
void CSwcSewingWorkerDualLayerCoords::processSecuringRequest(bool flag1, ParameterPtr data, ParameterPtr parameter,
                                                             bool flag2) {
    itsCSwcCoordDistributor_->processSecuringRequest(flag1, data, parameter, flag2);
}
void CSwcSewingWorkerDualLayerCoords::processStitchValue(ParameterPtr value) {
    itsCSwcCoordDistributor_->processStitchValue(value);
}
void CSwcSewingWorkerDualLayerCoords::refreshNeedleBarClutch() { itsCSwcCoordDistributor_->refreshNeedleBarClutch(); }
void CSwcSewingWorkerDualLayerCoords::updateTieUpStitches() { itsCSwcCoordDistributor_->updateTieUpStitches(); }
void CSwcSewingWorkerDualLayerCoords::releaseDedicatedTieUpStitches(int32_t count) {
    itsCSwcCoordDistributor_->releaseDedicatedTieUpStitches(count);
}
void CSwcSewingWorkerDualLayerCoords::toggleNeedleBarClutch() { itsCSwcCoordDistributor_->toggleNeedleBarClutch(); }
void CSwcSewingWorkerDualLayerCoords::setDQPInsertSecuringStitchesIsActive(bool active) {
    itsCSwcCoordDistributor_->setDQPInsertSecuringStitchesIsActive(active);
}
// The twelve values are forwarded by position and share one type, so keep their order identical
// here, in the base class and in the distributor.
void CSwcSewingWorkerDualLayerCoords::setMaxDifferenceCoords(double v1, double v2, double v3, double v4, double v5,
                                                             double v6, double v7, double v8, double v9, double v10,
                                                             double v11, double v12, bool flag) {
    itsCSwcCoordDistributor_->setMaxDifferenceCoords(v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, flag);
}
// Shorthand for callers that have no flag to give. The base class doesn't declare it, so it can't
// be called through a CSwcSewingWorker pointer.
void CSwcSewingWorkerDualLayerCoords::setMaxDifferenceCoords(double v1, double v2, double v3, double v4, double v5,
                                                             double v6, double v7, double v8, double v9, double v10,
                                                             double v11, double v12) {
    // The thirteenth argument selects the full overload; without it this function would call
    // itself without end.
    setMaxDifferenceCoords(v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, false);
}
// The wait flag and the arrival of the value, in valueFromLMSReceived, both go to the clock
// generator, which therefore sees the two halves of the exchange.
void CSwcSewingWorkerDualLayerCoords::setMyWaitForLMS(bool wait) { itsCSwcClockGenerator_->setMyWaitForLMS(wait); }
void CSwcSewingWorkerDualLayerCoords::setNeedleBarClutchState(bool engaged) {
    // Without an available clutch axis the request is dropped silently, and the caller gets no
    // sign of it.
    if (hasNeedleBarClutch()) itsCSwcCoordDistributor_->setNeedleBarClutchState(engaged);
}
void CSwcSewingWorkerDualLayerCoords::onThreadTensionParameterChanged(ParameterPtr parameter) {
    itsCSwcCoordDistributor_->onThreadTensionParameterChanged(parameter);
}
void CSwcSewingWorkerDualLayerCoords::onThreadTensionStrategyParameterChanged(ParameterPtr parameter) {
    itsCSwcCoordDistributor_->onThreadTensionStrategyParameterChanged(parameter);
}
// Counterpart of switchToRegularGenerator, whose remember flag goes to the same distributor. The
// result is the distributor's and should not be taken for granted.
bool CSwcSewingWorkerDualLayerCoords::switchToPreviousGenerator() {
    return itsCSwcCoordDistributor_->switchToPreviousGenerator();
}
void CSwcSewingWorkerDualLayerCoords::switchToRegularGenerator(bool remember) {
    itsCSwcCoordDistributor_->switchToRegularGenerator(remember);
}
// Any saved resume is held behind the distributor; this class keeps no copy that would need
// clearing as well.
void CSwcSewingWorkerDualLayerCoords::dropSecuringResume() { itsCSwcCoordDistributor_->dropSecuringResume(); }
void CSwcSewingWorkerDualLayerCoords::valueFromLMSReceived() { itsCSwcClockGenerator_->toValueFromLMSReceived(); }

}  // namespace SWC
