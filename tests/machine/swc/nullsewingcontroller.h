/*
 * Implements the sewing controller interface with bodies that ignore their arguments, so a derived
 * double has to supply just the calls and answers its test needs. Queries give a neutral answer:
 * false, zero or a null pointer. No method stores state, calls another method or writes through a
 * reference argument, so calls may come in any order without influencing each other. Whatever a
 * test wants remembered or answered differently must live in the derived class.
 */
#pragma once
// A sewing controller that does nothing: test doubles override only what
// they record.
#include "swc/isewingcontroller.h"

namespace swc_tests {

// Marking each method as override ties it to the interface: when a signature there changes, this
// class stops compiling instead of keeping a method that nobody calls. There are no data members
// and no constructor, so a derived double needs no setup for this base.
class NullSewingController : public SWC::ISewingController {
public:
    void updateStitchSnapShot(bool, int32_t, bool, bool) override {}
    void setLMSSensorValue(double) override {}
    void sendParameterChanged(ParameterPtr) override {}
    void notifyRegularSupplierReady() override {}
    void doNothing() override {}
    // Callers that branch on the result always take the false path here. A test that needs the
    // other path has to override the method, which holds for the other bool methods of this class
    // too.
    bool applyTieUpStitchTarget() override { return false; }
    void confirmReadyForStart(int32_t) override {}
    void setConditionsForDQPMode() override {}
    void setConditionsForFreeHandSewingMode() override {}
    void setConditionsForServiceBalanceAdjustmentMode() override {}
    void setConditionsForSewingMode() override {}
    void prepareTerminate() override {}
    void disableFunctionChains() override {}
    void disableMsgBusHandling() override {}
    void stopParameterChangedQueue() override {}
    // Both this method and its enabling counterpart return false, so the result does not tell
    // which of the two was called. A double that cares has to record the call itself.
    bool disableInsertSecuringStitchesInSingleMode() override { return false; }
    void disableStart() override {}
    void disableActuations() override {}
    void enableActuations() override {}
    void enterSilentMode() override {}
    bool isReadyToStopMode() override { return false; }
    void exitSilentMode() override {}
    // Initialising reports false although nothing was tried. Code that stops on a false result
    // goes no further with this double unless the method is overridden.
    bool initialize() override { return false; }
    bool prepareDQPFreeHandSewingMode() override { return false; }
    bool prepareDQPSewingMode() override { return false; }
    bool stopSewingMode() override { return false; }
    bool prepareSewingMode() override { return false; }
    void setConditionsForThreadlessStitchingMode() override {}
    void announceParameterProvider() override {}
    bool readConfiguration() override { return false; }
    void registerMainDriveForDQP() override {}
    void registerMainDriveForDQPFreeHandSewing() override {}
    void registerMainDriveForRegularSewing() override {}
    void releaseNeedleToggle() override {}
    void revokeSpeedRestriction() override {}
    void revokeConditionsForThreadlessStitchingMode() override {}
    void setSpeedRestriction(int32_t) override {}
    void unregisterMainDrive() override {}
    void updateCurrentStitch(int32_t, bool) override {}
    void updatePresserFootPressure(double) override {}
    void updateThreadTension() override {}
    void updateUpperFeedY() override {}
    void enableFunctionChainSecuring() override {}
    void enableMsgBusHandling() override {}
    void restartParameterChangedQueue() override {}
    bool enableInsertSecuringStitchesInSingleMode() override { return false; }
    void enableStart() override {}
    void enterMultiPatternMove() override {}
    void exitMultiPatternMove() override {}
    void forceNotification() override {}
    void forceProcessTrigger() override {}
    void updateSnapShotRanges(bool) override {}
    // The string passed in is left exactly as the caller made it, and false is returned with it. A
    // caller must therefore look at the result before using the text.
    bool getCombinationTitle(std::string&) override { return false; }
    void setOnCurrentPattern(std::string&) override {}
    void setOnCurrentSegment(std::string&) override {}
    // The integer keeps the caller's value, so an uninitialised variable stays uninitialised; only
    // the false result says that no size was delivered.
    bool getDragAndDropRegularSize(int32_t&) override { return false; }
    bool getElongationProcessDelayTime(int32_t&) override { return false; }
    // The getters from here to the sewing processor hand out null. Code under test that reaches
    // through one of them needs either its own null check or a double that returns a real object,
    // which the double then has to keep alive as long as it is used.
    SWC::CStitchManager* getItsCStitchManager() override { return nullptr; }
    SWC::CSwcCombinationStarter* getItsCSwcCombinationStarter() override { return nullptr; }
    SWC::CSwcConfiguration* getItsCSwcConfiguration() override { return nullptr; }
    SWC::CSwcFunctionChainFootControllerBackKick* getItsCSwcFunctionChainFootControllerBackKick() override {
        return nullptr;
    }
    SWC::CSwcFunctionChainSecuring* getItsCSwcFunctionChainSecuring() override { return nullptr; }
    SWC::CSwcLMSSensorCB* getItsCSwcLMSSensorCB() override { return nullptr; }
    SWC::CSwcMainDrive* getItsCSwcMainDrive() override { return nullptr; }
    SWC::CSwcStitchSnapShot* getItsCSwcStitchSnapShot() override { return nullptr; }
    USPI::IUniversalSewingProcessor* getItsIUniversalSewingProcessor() override { return nullptr; }
    // Zero is not a neutral factor: a caller that multiplies by it gets 0, and one that divides by
    // it gets no usable number. Doubles for scaling tests should return a real factor.
    float getMaxScaleFactor() override { return 0; }
    bool isRegularSupplierRestartPending() override { return false; }
    // A tolerance of 0 leaves no slack, so a comparison that uses it accepts exact matches only.
    // The same goes for the Y direction below.
    double getRestrictedRangeXTolerance() override { return 0; }
    double getRestrictedRangeYTolerance() override { return 0; }
    void releaseFadeAndBreak(const CommandPtr&, bool) override {}
    // With false here, operations that depend on a fabric feed in X stay silent, so their tests
    // have to switch this answer on first.
    bool hasFabricFeedX() override { return false; }
    bool hasNeedleBarClutch() override { return false; }
    bool hasCombinationOrientation(bool) override { return false; }
    bool initCombination(int32_t) override { return false; }
    void sendTieUpStitchesRequest() override {}
    // Returns nothing in spite of its name; a double can observe that it was called but has no
    // value to hand back.
    void getRegularSupplierValue() override {}
    bool isNeedleBarRangeCorrectionActive() override { return false; }
    bool isMultiPatternMoveActive() override { return false; }
    bool isPatternRotated(double) override { return false; }
    bool isRegisteredForImmediatelyBeforeStart() override { return false; }
    // Keys that act only inside a sewing mode do nothing while this is false, so a double for such
    // keys must answer true.
    bool isSewingModeActive() override { return false; }
    bool isLMSActive() override { return false; }
    // False stands for a standing machine, which is the state in which several operations permit
    // writes that they refuse while it runs.
    bool isMachineRunning() override { return false; }
    bool isMsgBusAllowed() override { return false; }
    bool isCombinationSewable() override { return false; }
    bool isRelativeCoordsRegion() override { return false; }
    bool isLengthControlModeActive() override { return false; }
    bool isSnapShotEnabled() override { return false; }
    bool isTaperingActive() override { return false; }
    bool isUpperFeedActivated() override { return false; }
    void notifyTieUpStitchesChanged() override {}
    void sendConditionItemState(bool) override {}
    void forwardParameterChange(ParameterPtr) override {}
    void publishElementPointerIndex(bool) override {}
    void notifyAbsoluteCoordsActive() override {}
    bool applyNeedleBarClutchForCommand() override { return false; }
    void enterEditing() override {}
    bool applyNeedleBarClutch() override { return false; }
    void notifyImmediatelyBeforeStart(int32_t) override {}
    void notifyImmediatelyBeforeStartFailed(int32_t) override {}
    bool notifyMachineStarted() override { return false; }
    bool notifyMachineStopped() override { return false; }
    void notifyMaxDifferenceCoords(bool) override {}
    void notifyMultiPatternOffset(double) override {}
    void setNeedleBarClutchRequired(bool) override {}
    void setNeedleBarClutchEngaged(bool) override {}
    bool connectStitches(ParameterPtr) override { return false; }
    bool notifySewingWorker(int32_t) override { return false; }
    void quitEditing() override {}
    void getHistoryCommandCount(int32_t) override {}
    void updateThreadTensionStrategy(ParameterPtr) override {}
    void setPatternHasSidewayMotion(bool) override {}
    bool publishThreadTension(double) override { return false; }
    void setSecuringStitchMode(ParameterPtr) override {}
    void setDefaultAxisValue(bool) override {}
    void checkNeedlePositionInAllowedRange(double) override {}
    void setConditionItemState(bool) override {}
    void insertSecuringStitches(ParameterPtr, bool, bool) override {}
    void updateTieUpStitches() override {}
    void overrideSecuringStitchDataForFunctionChainFootControllerBackKick() override {}
    void overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() override {}
    void overrideSecuringStitchesForImmediatelyBeforeThreadCutter() override {}
    bool isTemporaryBreakActive() override { return false; }
    void prepareForNewCombination() override {}
    void restartRegularSupplier() override {}
    void enableDqpInsertSecuringStitches(bool) override {}
    void registerImmediatelyBeforeStart() override {}
    void enableTieUpStitches(bool) override {}
    void refreshNeedleBarClutch() override {}
    void updateSnapShotForCurrentPattern() override {}
    void releaseDedicatedTieUpStitches(int32_t) override {}
    void refreshSnapShot() override {}
    void refreshSnapShotPattern(int32_t) override {}
    void refreshSnapShotSegment(int32_t, int32_t) override {}
    void refreshSnapShotCombination() override {}
    void resetMaxScaleFactor() override {}
    void toggleNeedleBarClutch() override {}
    void revokeConditions() override {}
    void rewind(int32_t, int32_t, int32_t) override {}
    void rewindByLevel(int32_t) override {}
    void rewindCombination(int32_t, int32_t, int32_t) override {}
    bool sendChangeParameterRequest(int32_t, bool) override { return false; }
    // False says that the request was not taken. A double that records requests should also choose
    // its result on purpose, because the caller sees that result.
    bool sendChangeParameter(ParameterPtr) override { return false; }
    void republishParameter(int32_t) override {}
    void publishParameter(ParameterPtr) override {}
    bool modifySnapShot(int32_t, double) override { return false; }
    void setDQPInsertSecuringStitchesIsActive(bool) override {}
    void doNothingElse(int32_t) override {}
    // The bool reference is not assigned, so the caller reads back the value it passed in.
    void setHeadFrameButtonMode(int32_t, bool&) override {}
    void setNeedleBarRangeCorrectionActive(bool) override {}
    void analyseCombination() override {}
    void setRecalculateMaxDifferenceCoords(bool) override {}
    void setMsgBusAllowed(bool) override {}
    void setMaxScaleFactor(float) override {}
    void setMyWaitForLMS(bool) override {}
    void setNeedleBarClutchState(bool) override {}
    void setRegularSupplierRestartPending(bool) override {}
    // This name has two overloads. A derived class that overrides just one hides the other for
    // calls made through the derived type, while calls through the interface still reach both.
    void setRestrictedRangeX(ParameterPtr, bool) override {}
    void setRestrictedRangeX(double, double, bool) override {}
    void setSnapShotEnabled(bool) override {}
    void onThreadTensionParameterChanged(ParameterPtr) override {}
    void onThreadTensionStrategyParameterChanged(ParameterPtr) override {}
    void setTestPin1(bool) override {}
    void setTestPin2(bool) override {}
    bool activateVirtualFunction(int32_t, bool) override { return false; }
    void startFading() override {}
    // False is returned without any range being computed; a double that records this call decides
    // by its own result what the caller does next.
    bool recalculateRestrictedRange(bool) override { return false; }
    void unregisterImmediatelyBeforeStart() override {}
    bool switchToPreviousGenerator() override { return false; }
    void switchToRegularGenerator(bool) override {}
    void valueFromLMSReceived() override {}
};

}  // namespace swc_tests
