#include "swc/csewingcontroller.h"

#include "plai/ipersistencemgr.h"
#include "swc/cswcconfiguration.h"

namespace SWC {

CSewingController::CSewingController(std::string name, CStitchManager* stitchManager,
                                     SWCI::ISewingControllerMGR* manager)
    : name_(std::move(name)),
      stitchManager_(stitchManager),
      manager_(manager),
      configuration_(std::make_unique<CSwcConfiguration>()) {}

CSewingController::~CSewingController() = default;

bool CSewingController::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    return persistence != nullptr && persistence->loadObject(*configuration_);
}

CSwcConfiguration* CSewingController::getItsCSwcConfiguration() { return configuration_.get(); }
CStitchManager* CSewingController::getItsCStitchManager() { return stitchManager_; }
void CSewingController::setMsgBusAllowed(bool allowed) { msgBusAllowed_ = allowed; }
bool CSewingController::isMsgBusAllowed() { return msgBusAllowed_; }
bool CSewingController::isReadyToStopMode() { return true; }

void CSewingController::updateStitchSnapShot(bool, int32_t, bool, bool) {}
void CSewingController::setLMSSensorValue(double) {}
void CSewingController::sendParameterChanged(ParameterPtr) {}
void CSewingController::notifyRegularSupplierReady() {}
void CSewingController::doNothing() {}
bool CSewingController::applyTieUpStitchTarget() { return false; }
void CSewingController::confirmReadyForStart(int32_t) {}
void CSewingController::setConditionsForDQPMode() {}
void CSewingController::setConditionsForFreeHandSewingMode() {}
void CSewingController::setConditionsForServiceBalanceAdjustmentMode() {}
void CSewingController::setConditionsForSewingMode() {}
void CSewingController::prepareTerminate() {}
void CSewingController::disableFunctionChains() {}
void CSewingController::disableMsgBusHandling() {}
void CSewingController::stopParameterChangedQueue() {}
bool CSewingController::disableInsertSecuringStitchesInSingleMode() { return false; }
void CSewingController::disableStart() {}
void CSewingController::disableActuations() {}
void CSewingController::enableActuations() {}
void CSewingController::enterSilentMode() {}
void CSewingController::exitSilentMode() {}
bool CSewingController::initialize() { return true; }
bool CSewingController::prepareDQPFreeHandSewingMode() { return true; }
bool CSewingController::prepareDQPSewingMode() { return true; }
bool CSewingController::stopSewingMode() { return true; }
bool CSewingController::prepareSewingMode() { return true; }
void CSewingController::setConditionsForThreadlessStitchingMode() {}
void CSewingController::announceParameterProvider() {}
void CSewingController::registerMainDriveForDQP() {}
void CSewingController::registerMainDriveForDQPFreeHandSewing() {}
void CSewingController::registerMainDriveForRegularSewing() {}
void CSewingController::releaseNeedleToggle() {}
void CSewingController::revokeSpeedRestriction() {}
void CSewingController::revokeConditionsForThreadlessStitchingMode() {}
void CSewingController::setSpeedRestriction(int32_t) {}
void CSewingController::unregisterMainDrive() {}
void CSewingController::updateCurrentStitch(int32_t, bool) {}
void CSewingController::updatePresserFootPressure(double) {}
void CSewingController::updateThreadTension() {}
void CSewingController::updateUpperFeedY() {}
void CSewingController::enableFunctionChainSecuring() {}
void CSewingController::enableMsgBusHandling() {}
void CSewingController::restartParameterChangedQueue() {}
bool CSewingController::enableInsertSecuringStitchesInSingleMode() { return false; }
void CSewingController::enableStart() {}
void CSewingController::enterMultiPatternMove() {}
void CSewingController::exitMultiPatternMove() {}
void CSewingController::forceNotification() {}
void CSewingController::forceProcessTrigger() {}
void CSewingController::updateSnapShotRanges(bool) {}
bool CSewingController::getCombinationTitle(std::string&) { return false; }
void CSewingController::setOnCurrentPattern(std::string&) {}
void CSewingController::setOnCurrentSegment(std::string&) {}
bool CSewingController::getDragAndDropRegularSize(int32_t&) { return false; }
bool CSewingController::getElongationProcessDelayTime(int32_t&) { return false; }
CSwcCombinationStarter* CSewingController::getItsCSwcCombinationStarter() { return nullptr; }
CSwcFunctionChainFootControllerBackKick* CSewingController::getItsCSwcFunctionChainFootControllerBackKick() {
    return nullptr;
}
CSwcFunctionChainSecuring* CSewingController::getItsCSwcFunctionChainSecuring() { return nullptr; }
CSwcLMSSensorCB* CSewingController::getItsCSwcLMSSensorCB() { return nullptr; }
CSwcMainDrive* CSewingController::getItsCSwcMainDrive() { return nullptr; }
CSwcStitchSnapShot* CSewingController::getItsCSwcStitchSnapShot() { return nullptr; }
USPI::IUniversalSewingProcessor* CSewingController::getItsIUniversalSewingProcessor() { return nullptr; }
float CSewingController::getMaxScaleFactor() { return -1.0F; }
bool CSewingController::isRegularSupplierRestartPending() { return false; }
double CSewingController::getRestrictedRangeXTolerance() { return 0.0; }
double CSewingController::getRestrictedRangeYTolerance() { return 0.0; }
void CSewingController::releaseFadeAndBreak(const CommandPtr&, bool) {}
bool CSewingController::hasFabricFeedX() { return false; }
bool CSewingController::hasNeedleBarClutch() { return false; }
bool CSewingController::hasCombinationOrientation(bool) { return false; }
bool CSewingController::initCombination(int32_t) { return false; }
void CSewingController::sendTieUpStitchesRequest() {}
void CSewingController::getRegularSupplierValue() {}
bool CSewingController::isNeedleBarRangeCorrectionActive() { return false; }
bool CSewingController::isMultiPatternMoveActive() { return false; }
bool CSewingController::isPatternRotated(double) { return false; }
bool CSewingController::isRegisteredForImmediatelyBeforeStart() { return false; }
bool CSewingController::isSewingModeActive() { return false; }
bool CSewingController::isLMSActive() { return false; }
bool CSewingController::isMachineRunning() { return false; }
bool CSewingController::isCombinationSewable() { return false; }
bool CSewingController::isRelativeCoordsRegion() { return false; }
bool CSewingController::isLengthControlModeActive() { return false; }
bool CSewingController::isSnapShotEnabled() { return false; }
bool CSewingController::isTaperingActive() { return false; }
bool CSewingController::isUpperFeedActivated() { return false; }
void CSewingController::notifyTieUpStitchesChanged() {}
void CSewingController::sendConditionItemState(bool) {}
void CSewingController::forwardParameterChange(ParameterPtr) {}
void CSewingController::publishElementPointerIndex(bool) {}
void CSewingController::notifyAbsoluteCoordsActive() {}
bool CSewingController::applyNeedleBarClutchForCommand() { return false; }
void CSewingController::enterEditing() {}
bool CSewingController::applyNeedleBarClutch() { return false; }
void CSewingController::notifyImmediatelyBeforeStart(int32_t) {}
void CSewingController::notifyImmediatelyBeforeStartFailed(int32_t) {}
bool CSewingController::notifyMachineStarted() { return false; }
bool CSewingController::notifyMachineStopped() { return false; }
void CSewingController::notifyMaxDifferenceCoords(bool) {}
void CSewingController::notifyMultiPatternOffset(double) {}
void CSewingController::setNeedleBarClutchRequired(bool) {}
void CSewingController::setNeedleBarClutchEngaged(bool) {}
bool CSewingController::connectStitches(ParameterPtr) { return false; }
bool CSewingController::notifySewingWorker(int32_t) { return false; }
void CSewingController::quitEditing() {}
void CSewingController::getHistoryCommandCount(int32_t) {}
void CSewingController::updateThreadTensionStrategy(ParameterPtr) {}
void CSewingController::setPatternHasSidewayMotion(bool) {}
bool CSewingController::publishThreadTension(double) { return false; }
void CSewingController::setSecuringStitchMode(ParameterPtr) {}
void CSewingController::setDefaultAxisValue(bool) {}
void CSewingController::checkNeedlePositionInAllowedRange(double) {}
void CSewingController::setConditionItemState(bool) {}
void CSewingController::insertSecuringStitches(ParameterPtr, bool, bool) {}
void CSewingController::updateTieUpStitches() {}
void CSewingController::overrideSecuringStitchDataForFunctionChainFootControllerBackKick() {}
void CSewingController::overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() {}
void CSewingController::overrideSecuringStitchesForImmediatelyBeforeThreadCutter() {}
bool CSewingController::isTemporaryBreakActive() { return false; }
void CSewingController::prepareForNewCombination() {}
void CSewingController::restartRegularSupplier() {}
void CSewingController::enableDqpInsertSecuringStitches(bool) {}
void CSewingController::registerImmediatelyBeforeStart() {}
void CSewingController::enableTieUpStitches(bool) {}
void CSewingController::refreshNeedleBarClutch() {}
void CSewingController::updateSnapShotForCurrentPattern() {}
void CSewingController::releaseDedicatedTieUpStitches(int32_t) {}
void CSewingController::refreshSnapShot() {}
void CSewingController::refreshSnapShotPattern(int32_t) {}
void CSewingController::refreshSnapShotSegment(int32_t, int32_t) {}
void CSewingController::refreshSnapShotCombination() {}
void CSewingController::resetMaxScaleFactor() {}
void CSewingController::toggleNeedleBarClutch() {}
void CSewingController::revokeConditions() {}
void CSewingController::rewind(int32_t, int32_t, int32_t) {}
void CSewingController::rewindByLevel(int32_t) {}
void CSewingController::rewindCombination(int32_t, int32_t, int32_t) {}
bool CSewingController::sendChangeParameterRequest(int32_t, bool) { return false; }
bool CSewingController::sendChangeParameter(ParameterPtr) { return false; }
void CSewingController::republishParameter(int32_t) {}
void CSewingController::publishParameter(ParameterPtr) {}
bool CSewingController::modifySnapShot(int32_t, double) { return false; }
void CSewingController::setDQPInsertSecuringStitchesIsActive(bool) {}
void CSewingController::doNothingElse(int32_t) {}
void CSewingController::setHeadFrameButtonMode(int32_t, bool&) {}
void CSewingController::setNeedleBarRangeCorrectionActive(bool) {}
void CSewingController::analyseCombination() {}
void CSewingController::setRecalculateMaxDifferenceCoords(bool) {}
void CSewingController::setMaxScaleFactor(float) {}
void CSewingController::setMyWaitForLMS(bool) {}
void CSewingController::setNeedleBarClutchState(bool) {}
void CSewingController::setRegularSupplierRestartPending(bool) {}
void CSewingController::setRestrictedRangeX(ParameterPtr, bool) {}
void CSewingController::setRestrictedRangeX(double, double, bool) {}
void CSewingController::setSnapShotEnabled(bool) {}
void CSewingController::onThreadTensionParameterChanged(ParameterPtr) {}
void CSewingController::onThreadTensionStrategyParameterChanged(ParameterPtr) {}
void CSewingController::setTestPin1(bool) {}
void CSewingController::setTestPin2(bool) {}
bool CSewingController::activateVirtualFunction(int32_t, bool) { return false; }
void CSewingController::startFading() {}
bool CSewingController::recalculateRestrictedRange(bool) { return false; }
void CSewingController::unregisterImmediatelyBeforeStart() {}
bool CSewingController::switchToPreviousGenerator() { return false; }
void CSewingController::switchToRegularGenerator(bool) {}
void CSewingController::valueFromLMSReceived() {}
void CSewingController::updateStitchSnapShotRange(bool, int32_t, bool) {}
void CSewingController::processStitchValue(ParameterPtr) {}

}  // namespace SWC
