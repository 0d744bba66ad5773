#pragma once
// The composition root of sewing: owns the configuration and the parts of
// sewing and is the one object through which they reach each other. The
// parts are not built yet: every operation acts as for a machine that stands
// still and has no parts.
#include <memory>
#include <string>

#include "swc/isewingcontroller.h"

namespace SWCI {
class ISewingControllerMGR;
}

namespace SWC {

class CSewingController : public ISewingController {
public:
    class CSwcMsgParameterChangedQueue;
    class CSwcConditionItemStateChangedSender;

    CSewingController(std::string name, CStitchManager* stitchManager, SWCI::ISewingControllerMGR* manager);
    ~CSewingController() override;

    void updateStitchSnapShot(bool complete, int32_t patternIndex, bool withFlag, bool flag) override;
    void setLMSSensorValue(double length) override;
    void sendParameterChanged(ParameterPtr parameter) override;
    void notifyRegularSupplierReady() override;
    void doNothing() override;
    bool applyTieUpStitchTarget() override;
    void confirmReadyForStart(int32_t value) override;
    void setConditionsForDQPMode() override;
    void setConditionsForFreeHandSewingMode() override;
    void setConditionsForServiceBalanceAdjustmentMode() override;
    void setConditionsForSewingMode() override;
    void prepareTerminate() override;
    void disableFunctionChains() override;
    void disableMsgBusHandling() override;
    void stopParameterChangedQueue() override;
    bool disableInsertSecuringStitchesInSingleMode() override;
    void disableStart() override;
    void disableActuations() override;
    void enableActuations() override;
    void enterSilentMode() override;
    bool isReadyToStopMode() override;
    void exitSilentMode() override;
    bool initialize() override;
    bool prepareDQPFreeHandSewingMode() override;
    bool prepareDQPSewingMode() override;
    bool stopSewingMode() override;
    bool prepareSewingMode() override;
    void setConditionsForThreadlessStitchingMode() override;
    void announceParameterProvider() override;
    bool readConfiguration() override;
    void registerMainDriveForDQP() override;
    void registerMainDriveForDQPFreeHandSewing() override;
    void registerMainDriveForRegularSewing() override;
    void releaseNeedleToggle() override;
    void revokeSpeedRestriction() override;
    void revokeConditionsForThreadlessStitchingMode() override;
    void setSpeedRestriction(int32_t speed) override;
    void unregisterMainDrive() override;
    void updateCurrentStitch(int32_t stitch, bool immediately) override;
    void updatePresserFootPressure(double pressure) override;
    void updateThreadTension() override;
    void updateUpperFeedY() override;
    void enableFunctionChainSecuring() override;
    void enableMsgBusHandling() override;
    void restartParameterChangedQueue() override;
    bool enableInsertSecuringStitchesInSingleMode() override;
    void enableStart() override;
    void enterMultiPatternMove() override;
    void exitMultiPatternMove() override;
    void forceNotification() override;
    void forceProcessTrigger() override;
    void updateSnapShotRanges(bool widen) override;
    bool getCombinationTitle(std::string& title) override;
    void setOnCurrentPattern(std::string& title) override;
    void setOnCurrentSegment(std::string& title) override;
    bool getDragAndDropRegularSize(int32_t& size) override;
    bool getElongationProcessDelayTime(int32_t& timeMs) override;
    CStitchManager* getItsCStitchManager() override;
    CSwcCombinationStarter* getItsCSwcCombinationStarter() override;
    CSwcConfiguration* getItsCSwcConfiguration() override;
    CSwcFunctionChainFootControllerBackKick* getItsCSwcFunctionChainFootControllerBackKick() override;
    CSwcFunctionChainSecuring* getItsCSwcFunctionChainSecuring() override;
    CSwcLMSSensorCB* getItsCSwcLMSSensorCB() override;
    CSwcMainDrive* getItsCSwcMainDrive() override;
    CSwcStitchSnapShot* getItsCSwcStitchSnapShot() override;
    USPI::IUniversalSewingProcessor* getItsIUniversalSewingProcessor() override;
    float getMaxScaleFactor() override;
    bool isRegularSupplierRestartPending() override;
    double getRestrictedRangeXTolerance() override;
    double getRestrictedRangeYTolerance() override;
    void releaseFadeAndBreak(const CommandPtr& command, bool flag) override;
    bool hasFabricFeedX() override;
    bool hasNeedleBarClutch() override;
    bool hasCombinationOrientation(bool currentPatternOnly) override;
    bool initCombination(int32_t patternIndex) override;
    void sendTieUpStitchesRequest() override;
    void getRegularSupplierValue() override;
    bool isNeedleBarRangeCorrectionActive() override;
    bool isMultiPatternMoveActive() override;
    bool isPatternRotated(double tolerance) override;
    bool isRegisteredForImmediatelyBeforeStart() override;
    bool isSewingModeActive() override;
    bool isLMSActive() override;
    bool isMachineRunning() override;
    bool isMsgBusAllowed() override;
    bool isCombinationSewable() override;
    bool isRelativeCoordsRegion() override;
    bool isLengthControlModeActive() override;
    bool isSnapShotEnabled() override;
    bool isTaperingActive() override;
    bool isUpperFeedActivated() override;
    void notifyTieUpStitchesChanged() override;
    void sendConditionItemState(bool fulfilled) override;
    void forwardParameterChange(ParameterPtr parameter) override;
    void publishElementPointerIndex(bool flag) override;
    void notifyAbsoluteCoordsActive() override;
    bool applyNeedleBarClutchForCommand() override;
    void enterEditing() override;
    bool applyNeedleBarClutch() override;
    void notifyImmediatelyBeforeStart(int32_t value) override;
    void notifyImmediatelyBeforeStartFailed(int32_t value) override;
    bool notifyMachineStarted() override;
    bool notifyMachineStopped() override;
    void notifyMaxDifferenceCoords(bool flag) override;
    void notifyMultiPatternOffset(double offset) override;
    void setNeedleBarClutchRequired(bool required) override;
    void setNeedleBarClutchEngaged(bool engaged) override;
    bool connectStitches(ParameterPtr move) override;
    bool notifySewingWorker(int32_t value) override;
    void quitEditing() override;
    void getHistoryCommandCount(int32_t patternIndex) override;
    void updateThreadTensionStrategy(ParameterPtr parameter) override;
    void setPatternHasSidewayMotion(bool flag) override;
    bool publishThreadTension(double value) override;
    void setSecuringStitchMode(ParameterPtr mode) override;
    void setDefaultAxisValue(bool blocked) override;
    void checkNeedlePositionInAllowedRange(double position) override;
    void setConditionItemState(bool fulfilled) override;
    void insertSecuringStitches(ParameterPtr parameter, bool flag1, bool flag2) override;
    void updateTieUpStitches() override;
    void overrideSecuringStitchDataForFunctionChainFootControllerBackKick() override;
    void overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() override;
    void overrideSecuringStitchesForImmediatelyBeforeThreadCutter() override;
    bool isTemporaryBreakActive() override;
    void prepareForNewCombination() override;
    void restartRegularSupplier() override;
    void enableDqpInsertSecuringStitches(bool enable) override;
    void registerImmediatelyBeforeStart() override;
    void enableTieUpStitches(bool enable) override;
    void refreshNeedleBarClutch() override;
    void updateSnapShotForCurrentPattern() override;
    void releaseDedicatedTieUpStitches(int32_t count) override;
    void refreshSnapShot() override;
    void refreshSnapShotPattern(int32_t pattern) override;
    void refreshSnapShotSegment(int32_t first, int32_t second) override;
    void refreshSnapShotCombination() override;
    void resetMaxScaleFactor() override;
    void toggleNeedleBarClutch() override;
    void revokeConditions() override;
    void rewind(int32_t pattern, int32_t segment, int32_t action) override;
    void rewindByLevel(int32_t level) override;
    void rewindCombination(int32_t pattern, int32_t segment, int32_t action) override;
    bool sendChangeParameterRequest(int32_t parameterId, bool value) override;
    bool sendChangeParameter(ParameterPtr parameter) override;
    void republishParameter(int32_t parameterId) override;
    void publishParameter(ParameterPtr parameter) override;
    bool modifySnapShot(int32_t pattern, double stretchFactor) override;
    void setDQPInsertSecuringStitchesIsActive(bool active) override;
    void doNothingElse(int32_t value) override;
    void setHeadFrameButtonMode(int32_t mode, bool& ok) override;
    void setNeedleBarRangeCorrectionActive(bool active) override;
    void analyseCombination() override;
    void setRecalculateMaxDifferenceCoords(bool flag) override;
    void setMsgBusAllowed(bool allowed) override;
    void setMaxScaleFactor(float factor) override;
    void setMyWaitForLMS(bool wait) override;
    void setNeedleBarClutchState(bool engaged) override;
    void setRegularSupplierRestartPending(bool pending) override;
    void setRestrictedRangeX(ParameterPtr allowedRange, bool force) override;
    void setRestrictedRangeX(double lowerLimit, double upperLimit, bool force) override;
    void setSnapShotEnabled(bool enabled) override;
    void onThreadTensionParameterChanged(ParameterPtr parameter) override;
    void onThreadTensionStrategyParameterChanged(ParameterPtr parameter) override;
    void setTestPin1(bool value) override;
    void setTestPin2(bool value) override;
    bool activateVirtualFunction(int32_t parameterId, bool flag) override;
    void startFading() override;
    bool recalculateRestrictedRange(bool flag) override;
    void unregisterImmediatelyBeforeStart() override;
    bool switchToPreviousGenerator() override;
    void switchToRegularGenerator(bool remember) override;
    void valueFromLMSReceived() override;

    void updateStitchSnapShotRange(bool complete, int32_t patternIndex, bool all);
    void processStitchValue(ParameterPtr value);

private:
    std::string name_;
    CStitchManager* stitchManager_;
    SWCI::ISewingControllerMGR* manager_;
    std::unique_ptr<CSwcConfiguration> configuration_;
    bool msgBusAllowed_ = false;
};

}  // namespace SWC
