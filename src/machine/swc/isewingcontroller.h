/*
 * Declares a purely abstract contract without data, so every call ends in the implementing
 * controller and any state behind it lives there. Callers steer modes and registrations, exchange
 * parameters and commands as handles, and fetch collaborating objects through the getIts calls. No
 * operation is const, queries included, so a const reference to the controller can call none of
 * them. Many calls come in pairs that may stand far apart, because neighbouring declarations do
 * not describe a call sequence.
 */
#pragma once
// The one interface through which the parts of sewing reach the sewing
// controller and, through it, each other. Every operation runs on the sewing
// controller manager's thread. Operations stand in table order.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "uspi/iuspduallayeredcommand.h"

namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC {

// Forward declarations are enough because these classes appear only as pointers. Code that
// dereferences one must include its header itself.
class CStitchManager;
class CSwcCombinationStarter;
class CSwcConfiguration;
class CSwcFunctionChainFootControllerBackKick;
class CSwcFunctionChainSecuring;
class CSwcLMSSensorCB;
class CSwcMainDrive;
class CSwcStitchSnapShot;

// A new pure virtual leaves each implementer abstract until it defines the operation. Moving or
// inserting one can also shift the virtual table, so everything that uses this header must be
// rebuilt together.
class ISewingController {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;
    using CommandPtr = USPI::RcDualLayeredCommandPtr;

    virtual ~ISewingController() = default;
    // Flags and index convert silently into each other, so a call with swapped arguments still
    // compiles. Check the order at each call.
    virtual void updateStitchSnapShot(bool complete, int32_t patternIndex, bool withFlag, bool flag) = 0;
    virtual void setLMSSensorValue(double length) = 0;
    // Passing the handle by value gives the callee its own copy; reassigning it does not change
    // the caller's handle.
    virtual void sendParameterChanged(ParameterPtr parameter) = 0;
    virtual void notifyRegularSupplierReady() = 0;
    virtual void doNothing() = 0;
    virtual bool applyTieUpStitchTarget() = 0;
    virtual void confirmReadyForStart(int32_t value) = 0;
    virtual void setConditionsForDQPMode() = 0;
    virtual void setConditionsForFreeHandSewingMode() = 0;
    virtual void setConditionsForServiceBalanceAdjustmentMode() = 0;
    virtual void setConditionsForSewingMode() = 0;
    virtual void prepareTerminate() = 0;
    virtual void disableFunctionChains() = 0;
    virtual void disableMsgBusHandling() = 0;
    // The counterpart is restartParameterChangedQueue, further down.
    virtual void stopParameterChangedQueue() = 0;
    virtual bool disableInsertSecuringStitchesInSingleMode() = 0;
    virtual void disableStart() = 0;
    virtual void disableActuations() = 0;
    virtual void enableActuations() = 0;
    virtual void enterSilentMode() = 0;
    virtual bool isReadyToStopMode() = 0;
    virtual void exitSilentMode() = 0;
    virtual bool initialize() = 0;
    virtual bool prepareDQPFreeHandSewingMode() = 0;
    virtual bool prepareDQPSewingMode() = 0;
    virtual bool stopSewingMode() = 0;
    virtual bool prepareSewingMode() = 0;
    // This mode has a counterpart of its own, revokeConditionsForThreadlessStitchingMode. The
    // other four setConditionsFor calls have no revoke named after their mode.
    virtual void setConditionsForThreadlessStitchingMode() = 0;
    virtual void announceParameterProvider() = 0;
    virtual bool readConfiguration() = 0;
    virtual void registerMainDriveForDQP() = 0;
    virtual void registerMainDriveForDQPFreeHandSewing() = 0;
    virtual void registerMainDriveForRegularSewing() = 0;
    virtual void releaseNeedleToggle() = 0;
    virtual void revokeSpeedRestriction() = 0;
    virtual void revokeConditionsForThreadlessStitchingMode() = 0;
    // Its counterpart revokeSpeedRestriction takes no speed, so a caller cannot say which of
    // several limits it wants lifted.
    virtual void setSpeedRestriction(int32_t speed) = 0;
    // Serves all three registerMainDrive variants without an argument, so the implementer must
    // know by itself which registration is in force.
    virtual void unregisterMainDrive() = 0;
    virtual void updateCurrentStitch(int32_t stitch, bool immediately) = 0;
    virtual void updatePresserFootPressure(double pressure) = 0;
    virtual void updateThreadTension() = 0;
    virtual void updateUpperFeedY() = 0;
    virtual void enableFunctionChainSecuring() = 0;
    virtual void enableMsgBusHandling() = 0;
    virtual void restartParameterChangedQueue() = 0;
    virtual bool enableInsertSecuringStitchesInSingleMode() = 0;
    virtual void enableStart() = 0;
    virtual void enterMultiPatternMove() = 0;
    virtual void exitMultiPatternMove() = 0;
    virtual void forceNotification() = 0;
    virtual void forceProcessTrigger() = 0;
    virtual void updateSnapShotRanges(bool widen) = 0;
    // The title comes back through the reference and the bool reports the outcome. Test the result
    // first, since the signature does not promise what title holds after false.
    virtual bool getCombinationTitle(std::string& title) = 0;
    // Takes a non-const reference, so a literal or temporary does not compile and the callee may
    // write to the caller's string.
    virtual void setOnCurrentPattern(std::string& title) = 0;
    virtual void setOnCurrentSegment(std::string& title) = 0;
    virtual bool getDragAndDropRegularSize(int32_t& size) = 0;
    virtual bool getElongationProcessDelayTime(int32_t& timeMs) = 0;
    // The getIts calls return plain pointers that transfer no ownership by their type, so callers
    // must not assume they may delete the object.
    virtual CStitchManager* getItsCStitchManager() = 0;
    virtual CSwcCombinationStarter* getItsCSwcCombinationStarter() = 0;
    virtual CSwcConfiguration* getItsCSwcConfiguration() = 0;
    virtual CSwcFunctionChainFootControllerBackKick* getItsCSwcFunctionChainFootControllerBackKick() = 0;
    virtual CSwcFunctionChainSecuring* getItsCSwcFunctionChainSecuring() = 0;
    virtual CSwcLMSSensorCB* getItsCSwcLMSSensorCB() = 0;
    virtual CSwcMainDrive* getItsCSwcMainDrive() = 0;
    virtual CSwcStitchSnapShot* getItsCSwcStitchSnapShot() = 0;
    virtual USPI::IUniversalSewingProcessor* getItsIUniversalSewingProcessor() = 0;
    // The factor is a float here and in setMaxScaleFactor. A double such as 0.1 comes back as
    // about 0.1000000015, so compare with a tolerance.
    virtual float getMaxScaleFactor() = 0;
    virtual bool isRegularSupplierRestartPending() = 0;
    virtual double getRestrictedRangeXTolerance() = 0;
    virtual double getRestrictedRangeYTolerance() = 0;
    virtual void releaseFadeAndBreak(const CommandPtr& command, bool flag) = 0;
    virtual bool hasFabricFeedX() = 0;
    virtual bool hasNeedleBarClutch() = 0;
    virtual bool hasCombinationOrientation(bool currentPatternOnly) = 0;
    virtual bool initCombination(int32_t patternIndex) = 0;
    virtual void sendTieUpStitchesRequest() = 0;
    // Returns nothing despite its name, as does getHistoryCommandCount; a caller cannot read a
    // result from the call itself.
    virtual void getRegularSupplierValue() = 0;
    virtual bool isNeedleBarRangeCorrectionActive() = 0;
    virtual bool isMultiPatternMoveActive() = 0;
    // The argument is a tolerance, while the thread-tension context's isPatternRotated takes an
    // int32_t. An integer passed here converts to double without an error.
    virtual bool isPatternRotated(double tolerance) = 0;
    virtual bool isRegisteredForImmediatelyBeforeStart() = 0;
    virtual bool isSewingModeActive() = 0;
    virtual bool isLMSActive() = 0;
    virtual bool isMachineRunning() = 0;
    virtual bool isMsgBusAllowed() = 0;
    virtual bool isCombinationSewable() = 0;
    virtual bool isRelativeCoordsRegion() = 0;
    virtual bool isLengthControlModeActive() = 0;
    virtual bool isSnapShotEnabled() = 0;
    virtual bool isTaperingActive() = 0;
    virtual bool isUpperFeedActivated() = 0;
    virtual void notifyTieUpStitchesChanged() = 0;
    virtual void sendConditionItemState(bool fulfilled) = 0;
    virtual void forwardParameterChange(ParameterPtr parameter) = 0;
    virtual void publishElementPointerIndex(bool flag) = 0;
    virtual void notifyAbsoluteCoordsActive() = 0;
    virtual bool applyNeedleBarClutchForCommand() = 0;
    virtual void enterEditing() = 0;
    virtual bool applyNeedleBarClutch() = 0;
    virtual void notifyImmediatelyBeforeStart(int32_t value) = 0;
    virtual void notifyImmediatelyBeforeStartFailed(int32_t value) = 0;
    virtual bool notifyMachineStarted() = 0;
    virtual bool notifyMachineStopped() = 0;
    virtual void notifyMaxDifferenceCoords(bool flag) = 0;
    virtual void notifyMultiPatternOffset(double offset) = 0;
    virtual void setNeedleBarClutchRequired(bool required) = 0;
    virtual void setNeedleBarClutchEngaged(bool engaged) = 0;
    virtual bool connectStitches(ParameterPtr move) = 0;
    virtual bool notifySewingWorker(int32_t value) = 0;
    virtual void quitEditing() = 0;
    virtual void getHistoryCommandCount(int32_t patternIndex) = 0;
    // Takes a handle to a non-const parameter by value, while the thread-tension context's
    // operation of the same name takes a reference to a const handle type.
    virtual void updateThreadTensionStrategy(ParameterPtr parameter) = 0;
    virtual void setPatternHasSidewayMotion(bool flag) = 0;
    virtual bool publishThreadTension(double value) = 0;
    virtual void setSecuringStitchMode(ParameterPtr mode) = 0;
    virtual void setDefaultAxisValue(bool blocked) = 0;
    virtual void checkNeedlePositionInAllowedRange(double position) = 0;
    virtual void setConditionItemState(bool fulfilled) = 0;
    // The two flags are adjacent and of the same type, so swapping them goes unnoticed by the
    // compiler.
    virtual void insertSecuringStitches(ParameterPtr parameter, bool flag1, bool flag2) = 0;
    virtual void updateTieUpStitches() = 0;
    virtual void overrideSecuringStitchDataForFunctionChainFootControllerBackKick() = 0;
    virtual void overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() = 0;
    virtual void overrideSecuringStitchesForImmediatelyBeforeThreadCutter() = 0;
    virtual bool isTemporaryBreakActive() = 0;
    virtual void prepareForNewCombination() = 0;
    virtual void restartRegularSupplier() = 0;
    virtual void enableDqpInsertSecuringStitches(bool enable) = 0;
    // Passes no identity, so the controller cannot tell from the call who registered or, later,
    // who unregisters.
    virtual void registerImmediatelyBeforeStart() = 0;
    virtual void enableTieUpStitches(bool enable) = 0;
    virtual void refreshNeedleBarClutch() = 0;
    virtual void updateSnapShotForCurrentPattern() = 0;
    virtual void releaseDedicatedTieUpStitches(int32_t count) = 0;
    virtual void refreshSnapShot() = 0;
    virtual void refreshSnapShotPattern(int32_t pattern) = 0;
    virtual void refreshSnapShotSegment(int32_t first, int32_t second) = 0;
    virtual void refreshSnapShotCombination() = 0;
    virtual void resetMaxScaleFactor() = 0;
    virtual void toggleNeedleBarClutch() = 0;
    virtual void revokeConditions() = 0;
    // Shares its parameter list with rewindCombination, so mixing up the two calls, or the three
    // integers, still compiles.
    virtual void rewind(int32_t pattern, int32_t segment, int32_t action) = 0;
    virtual void rewindByLevel(int32_t level) = 0;
    virtual void rewindCombination(int32_t pattern, int32_t segment, int32_t action) = 0;
    // Carries only true or false: an integer 5 would arrive as true. Other values need
    // sendChangeParameter with a full parameter.
    virtual bool sendChangeParameterRequest(int32_t parameterId, bool value) = 0;
    virtual bool sendChangeParameter(ParameterPtr parameter) = 0;
    virtual void republishParameter(int32_t parameterId) = 0;
    virtual void publishParameter(ParameterPtr parameter) = 0;
    virtual bool modifySnapShot(int32_t pattern, double stretchFactor) = 0;
    virtual void setDQPInsertSecuringStitchesIsActive(bool active) = 0;
    virtual void doNothingElse(int32_t value) = 0;
    // Success is reported through ok, not by a return value. Set ok before the call, since the
    // signature does not guarantee that it is written.
    virtual void setHeadFrameButtonMode(int32_t mode, bool& ok) = 0;
    virtual void setNeedleBarRangeCorrectionActive(bool active) = 0;
    virtual void analyseCombination() = 0;
    virtual void setRecalculateMaxDifferenceCoords(bool flag) = 0;
    virtual void setMsgBusAllowed(bool allowed) = 0;
    virtual void setMaxScaleFactor(float factor) = 0;
    virtual void setMyWaitForLMS(bool wait) = 0;
    virtual void setNeedleBarClutchState(bool engaged) = 0;
    virtual void setRegularSupplierRestartPending(bool pending) = 0;
    virtual void setRestrictedRangeX(ParameterPtr allowedRange, bool force) = 0;
    // Limits go lower first; swapped doubles compile. A class that overrides just one of the two
    // overloads hides the other from calls through that class.
    virtual void setRestrictedRangeX(double lowerLimit, double upperLimit, bool force) = 0;
    virtual void setSnapShotEnabled(bool enabled) = 0;
    virtual void onThreadTensionParameterChanged(ParameterPtr parameter) = 0;
    virtual void onThreadTensionStrategyParameterChanged(ParameterPtr parameter) = 0;
    virtual void setTestPin1(bool value) = 0;
    virtual void setTestPin2(bool value) = 0;
    virtual bool activateVirtualFunction(int32_t parameterId, bool flag) = 0;
    virtual void startFading() = 0;
    virtual bool recalculateRestrictedRange(bool flag) = 0;
    virtual void unregisterImmediatelyBeforeStart() = 0;
    // Names no target, so the implementer has to keep track of which generator was the previous
    // one.
    virtual bool switchToPreviousGenerator() = 0;
    virtual void switchToRegularGenerator(bool remember) = 0;
    // Brings no measurement along; the length has its own entry, setLMSSensorValue.
    virtual void valueFromLMSReceived() = 0;
};

}  // namespace SWC
