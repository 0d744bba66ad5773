#include "swc/cswcsewingworkerduallayercoords.h"

namespace SWC {

CSwcSewingWorkerDualLayerCoords::CSwcSewingWorkerDualLayerCoords(CSwcConfiguration* configuration,
                                                                 ISewingController* controller)
    : CSwcSewingWorker(configuration, controller) {}

CSwcSewingWorkerDualLayerCoords::~CSwcSewingWorkerDualLayerCoords() = default;

bool CSwcSewingWorkerDualLayerCoords::applyTieUpStitchTarget() { return false; }
void CSwcSewingWorkerDualLayerCoords::refreshCommandList() {}
void CSwcSewingWorkerDualLayerCoords::disableActuations() {}
void CSwcSewingWorkerDualLayerCoords::enableActuations() {}
void CSwcSewingWorkerDualLayerCoords::doEnterSilentMode() {}
void CSwcSewingWorkerDualLayerCoords::doExitSilentMode() {}
void CSwcSewingWorkerDualLayerCoords::doForceProcessTrigger() {}
bool CSwcSewingWorkerDualLayerCoords::doInitialize() { return true; }
bool CSwcSewingWorkerDualLayerCoords::doPrepareDQPFreeHandSewingMode() { return true; }
bool CSwcSewingWorkerDualLayerCoords::doPrepareDQPSewingMode() { return true; }
bool CSwcSewingWorkerDualLayerCoords::doPrepareSewingMode() { return true; }
bool CSwcSewingWorkerDualLayerCoords::doReadConfiguration() { return true; }
void CSwcSewingWorkerDualLayerCoords::doRegisterCB() {}
void CSwcSewingWorkerDualLayerCoords::doRestartActuations() { doForceProcessTrigger(); }
void CSwcSewingWorkerDualLayerCoords::doUnregisterCB() {}
void CSwcSewingWorkerDualLayerCoords::doUpdateCurrentStitch(int32_t, bool) {}
void CSwcSewingWorkerDualLayerCoords::doUpdatePresserFootPressure(double) {}
int32_t CSwcSewingWorkerDualLayerCoords::doUpdateThreadTension() { return 0; }
int32_t CSwcSewingWorkerDualLayerCoords::doUpdateUpperFeedY() { return 0; }
void CSwcSewingWorkerDualLayerCoords::getFeedXRanges(float&, float&, float&, float&, long&, long&, long&, long&) {}
void CSwcSewingWorkerDualLayerCoords::getFeedYRanges(float&, float&, float&, float&, long&, long&, long&, long&) {}
void CSwcSewingWorkerDualLayerCoords::getNeedlePositionXRanges(float&, float&, float&, float&, long&, long&, long&,
                                                               long&) {}
void CSwcSewingWorkerDualLayerCoords::handleRestartSegment(int32_t) {}
bool CSwcSewingWorkerDualLayerCoords::hasFabricFeedX() { return false; }
bool CSwcSewingWorkerDualLayerCoords::hasNeedleBarClutch() { return false; }
void CSwcSewingWorkerDualLayerCoords::getRegularSupplierValue() {}
bool CSwcSewingWorkerDualLayerCoords::isRelativeCoordsRegion() { return false; }
void CSwcSewingWorkerDualLayerCoords::sendTieUpStitchesParameter() {}
void CSwcSewingWorkerDualLayerCoords::setAxesSharedMode(bool) {}
void CSwcSewingWorkerDualLayerCoords::forwardParameterChange(ParameterPtr) {}
bool CSwcSewingWorkerDualLayerCoords::applyNeedleBarClutchForCommand() { return false; }
bool CSwcSewingWorkerDualLayerCoords::applyNeedleBarClutch() { return false; }
void CSwcSewingWorkerDualLayerCoords::setNeedleBarClutchRequired(bool) {}
void CSwcSewingWorkerDualLayerCoords::setNeedleBarClutchEngaged(bool) {}
void CSwcSewingWorkerDualLayerCoords::notifyController(int32_t) {}
void CSwcSewingWorkerDualLayerCoords::updateThreadTensionStrategy(ParameterPtr) {}
void CSwcSewingWorkerDualLayerCoords::setFeedXRangeMode(bool) {}
void CSwcSewingWorkerDualLayerCoords::setSecuringStitchMode(ParameterPtr) {}
void CSwcSewingWorkerDualLayerCoords::setDefaultAxisValue(bool) {}
void CSwcSewingWorkerDualLayerCoords::processSecuringRequest(bool, ParameterPtr, ParameterPtr, bool) {}
void CSwcSewingWorkerDualLayerCoords::processStitchValue(ParameterPtr) {}
void CSwcSewingWorkerDualLayerCoords::refreshNeedleBarClutch() {}
void CSwcSewingWorkerDualLayerCoords::updateTieUpStitches() {}
void CSwcSewingWorkerDualLayerCoords::releaseDedicatedTieUpStitches(int32_t) {}
void CSwcSewingWorkerDualLayerCoords::toggleNeedleBarClutch() {}
void CSwcSewingWorkerDualLayerCoords::setDQPInsertSecuringStitchesIsActive(bool) {}
void CSwcSewingWorkerDualLayerCoords::setMaxDifferenceCoords(double, double, double, double, double, double, double,
                                                             double, double, double, double, double, bool) {}
void CSwcSewingWorkerDualLayerCoords::setMaxDifferenceCoords(double v1, double v2, double v3, double v4, double v5,
                                                             double v6, double v7, double v8, double v9, double v10,
                                                             double v11, double v12) {
    setMaxDifferenceCoords(v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, false);
}
void CSwcSewingWorkerDualLayerCoords::setMyWaitForLMS(bool) {}
void CSwcSewingWorkerDualLayerCoords::setNeedleBarClutchState(bool) {}
void CSwcSewingWorkerDualLayerCoords::onThreadTensionParameterChanged(ParameterPtr) {}
void CSwcSewingWorkerDualLayerCoords::onThreadTensionStrategyParameterChanged(ParameterPtr) {}
bool CSwcSewingWorkerDualLayerCoords::switchToPreviousGenerator() { return false; }
void CSwcSewingWorkerDualLayerCoords::switchToRegularGenerator(bool) {}
void CSwcSewingWorkerDualLayerCoords::valueFromLMSReceived() {}

}  // namespace SWC
