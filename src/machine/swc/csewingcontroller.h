/*
 * Puts the sewing operations, the controller's own state and the pointers to its parts into one
 * class. Code that holds an ISewingController can call an operation or fetch a part through a
 * getter, while code that holds the concrete class also gets the key handlers and the state
 * queries near the end of the public section. State lives in a few flags and one scale factor. The
 * parts are kept as raw pointers: typed members for direct use and one list that records
 * ownership. Virtual-function adapters sit in an array of their own, indexed by an enum.
 */
#pragma once
// The composition root of sewing: creates, wires, owns and destroys the parts
// that turn a combination into stitches, registers itself as the pattern
// processor's user, and is the one object through which the parts reach each
// other. Lives on the sewing controller manager's thread.
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "swc/isewingcontroller.h"

class OMThread;

namespace IOPI {
class IDigitalOutput;
}
namespace PARI {
class CPublicParamSetPacker;
}
namespace SWCI {
class ISewingControllerMGR;
}
namespace USPI {
class IUniversalSewingProcessorParameterObserver;
}
namespace VFM {
class CKeyCodeHandler;
class IVirtualFunctionCB;
}  // namespace VFM

namespace SWC {

// Forward declarations are enough here because these types appear in this header only as pointers
// or aliases. A source that calls a part, deletes one or converts it to ASwcObject needs the
// part's full header. Types used below without a declaration here, such as CSwcMainDrive or
// CSwcStitchSnapShot, have to arrive through one of the includes.
class ASwcObject;
class CControlInputCB;
class CSewingControllerCB;
class CStateOutputCB;
class CSwcFunctionChainController;
class CSwcMainDriveComposition;
class CSwcMsgBusClient;
class CSwcMsgParameterChangedQueue;
class CSwcConditionItemStateChangedSender;
class CSwcNeedlePositionXObserver;
class CSwcOperations;
class CSwcSewingWorker;
class CSwcSewingWorkerDualLayerCoords;

// Combines three roles: the interface used by the parts and callbacks, and the sender side of two
// parameter messages. With several bases, a pointer to one base may differ in address from the
// object itself, so convert between them with the language's casts and never by way of void
// pointers.
class CSewingController : public ISewingController,
                          public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                          public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    using CSwcMsgParameterChangedQueue = SWC::CSwcMsgParameterChangedQueue;
    using CSwcConditionItemStateChangedSender = SWC::CSwcConditionItemStateChangedSender;

    // Built on the manager's thread; the processor manager, a processor, the
    // stitch manager and the manager must exist (fatal otherwise).
    CSewingController(std::string ownerName, CStitchManager* stitchManager, SWCI::ISewingControllerMGR* manager);
    // The override marker compiles only because a base destructor is virtual, so deleting the
    // controller through that base also runs this destructor.
    ~CSewingController() override;

    void updateStitchSnapShot(bool complete, int32_t patternIndex, bool withFlag, bool flag) override;
    void setLMSSensorValue(double length) override;
    // ParameterPtr has to accept an MMU::CRcPtr<PARI::CParameter>, because CSewingControllerCB
    // passes the processor's pointer straight in.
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
    // Many operations have a counterpart further down, and the two are not declared side by side.
    // This one belongs with enableMsgBusHandling, stopParameterChangedQueue with
    // restartParameterChangedQueue, disableStart with enableStart, and enterSilentMode with
    // exitSilentMode. Look at both halves before changing one, or the state set by the first may
    // not be undone by the second.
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
    // Despite the name, this takes the title by non-const reference, so the call is able to change
    // the caller's string. A literal or a temporary cannot be passed; the caller needs a named
    // std::string.
    void setOnCurrentPattern(std::string& title) override;
    void setOnCurrentSegment(std::string& title) override;
    // The size comes back through the reference and the return value says whether it counts.
    // CSewingControllerCB starts with 0 and passes the number on only after true, so an
    // implementation must not return true without having written it.
    bool getDragAndDropRegularSize(int32_t& size) override;
    // Follows the same contract as getDragAndDropRegularSize: the time is used by the processor's
    // callback only when the answer is true.
    bool getElongationProcessDelayTime(int32_t& timeMs) override;
    CStitchManager* getItsCStitchManager() override;
    CSwcCombinationStarter* getItsCSwcCombinationStarter() override;
    // Callers must be ready for null. CSewingControllerCB tests the result and reports the element
    // tree processor as disabled when there is no configuration.
    CSwcConfiguration* getItsCSwcConfiguration() override;
    CSwcFunctionChainFootControllerBackKick* getItsCSwcFunctionChainFootControllerBackKick() override;
    CSwcFunctionChainSecuring* getItsCSwcFunctionChainSecuring() override;
    CSwcLMSSensorCB* getItsCSwcLMSSensorCB() override;
    CSwcMainDrive* getItsCSwcMainDrive() override;
    // Null is a possible answer here too: the processor's callback checks for it and then returns
    // null in place of the stitches.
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
    // The argument is not always a usable index. The processor's callback passes -1 because it has
    // no pattern to name, so negative values must be handled before anything is indexed with it.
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
    // The level is a plain number chosen by the caller. CSewingControllerCB passes 0 from
    // rewindToCombinationStart and 1 from rewindToCurrentPattern, so renumbering the levels means
    // changing both places together.
    void rewindByLevel(int32_t level) override;
    void rewindCombination(int32_t pattern, int32_t segment, int32_t action) override;
    bool sendChangeParameterRequest(int32_t parameterId, bool value) override;
    bool sendChangeParameter(ParameterPtr parameter) override;
    void republishParameter(int32_t parameterId) override;
    void publishParameter(ParameterPtr parameter) override;
    bool modifySnapShot(int32_t pattern, double stretchFactor) override;
    void setDQPInsertSecuringStitchesIsActive(bool active) override;
    void doNothingElse(int32_t value) override;
    // The operation returns void and reports through ok instead. The caller owns that variable and
    // should give it a value before the call, so that it is defined even if it is not written.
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
    // Same operation with the two limits given directly instead of inside a parameter. The number
    // of arguments keeps the overloads apart: two arguments select the parameter form, three
    // select this one, and force has no default in either, so it cannot be left out.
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

    // This and the following members are not marked override, unlike the operations above. Code
    // such as the tests reaches them through the concrete class.
    void updateStitchSnapShotRange(bool complete, int32_t patternIndex, bool all);
    void processStitchValue(ParameterPtr value);

    // The parts as owned, in creation order, and the parts' wiring (tests).
    const std::list<ASwcObject*>& getOwnedParts() const { return myOwnedParts; }
    // These getters return the member as it is. Each of the pointers starts as null, so a caller
    // that can run before the part is set has to check the result. The pointer is only lent:
    // deleting it would leave the controller's own copies dangling.
    CSwcMsgParameterChangedQueue* getItsCSwcMsgParameterChangedQueue() const { return itsCSwcMsgParameterChangedQueue; }
    CSwcMsgBusClient* getItsCSwcMsgBusClient() const { return itsCSwcMsgBusClient; }
    CSwcOperations* getItsCSwcOperations() const { return itsCSwcOperations; }
    CSwcSewingWorker* getItsCSwcSewingWorker() const { return itsCSwcSewingWorker; }
    CSwcFunctionChainController* getItsCSwcFunctionChainController() const { return itsCSwcFunctionChainController; }
    VFM::CKeyCodeHandler* getItsCKeyCodeHandler() const { return itsCKeyCodeHandler; }
    bool isDqpModeActive() const { return dqpModeActive; }
    bool isSnapShotRefreshPending() const { return snapShotRefreshPending; }
    bool isProcessorInitPending() const { return processorInitPending; }

    // The key handlers: each switches its virtual-function key on or off and
    // answers false when its adapters are missing.
    bool activateVFActionTemporaryImmediatelyInsertSecuringStitches(bool on);
    // Stepping and reverse sewing each involve two adapters, one for each edge of the key, while
    // the remaining handlers have a single adapter. One call covers both edges, so a pair is
    // switched together.
    bool activateVFBackSteppingPressedReleased(bool on);
    bool activateVFFunctionChainFootControllerBackKick(bool on);
    bool activateVFFunctionChainSecuring(bool on);
    bool activateVFFunctionChainTemporaryBreakAtEnd(bool on);
    bool activateVFPatternRewind(bool on);
    bool activateVFPatternTemporaryBreakAtEnd(bool on);
    bool activateVFReverseSewingStartStop(bool on);
    bool activateVFReverseSteppingPressedReleased(bool on);
    bool activateVFSegmentChange(bool on);
    // The remembered key states are process-wide; forgotten for tests.
    static void resetKeyStates();

    bool forceCombinationMode(ParameterPtr parameter);
    void registerProcessorCallbacks();
    // Counterpart of registerProcessorCallbacks. The callback object reaches the controller
    // through a raw pointer, so the processor must have let go of it before the controller is
    // destroyed; a later callback would run on freed memory.
    void unregisterProcessorCallbacks();

private:
    // Positions in myAdapters. The values run from 0 without gaps, so a new adapter goes anywhere
    // before kAdapterCount and the array grows with it. Giving an entry an explicit value could
    // leave holes or push an index past the end.
    enum EAdapter {
        kReverseSewingStart,
        kReverseSewingStop,
        kBackSteppingPressed,
        kBackSteppingReleased,
        kSegmentChange,
        kPatternTemporaryBreakAtEnd,
        kFunctionChainSecuring,
        kFunctionChainPatternTemporaryBreakAtEnd,
        kActionTemporaryImmediatelyInsertSecuringStitches,
        kFunctionChainFootControllerBackKick,
        kPatternRewind,
        kReverseSteppingPressed,
        kReverseSteppingReleased,
        // Must stay last. It equals 13, the number of adapters above, and sizes myAdapters; it
        // also stands for the absent second adapter of a single-adapter key. As an index it would
        // be one past the end.
        kAdapterCount
    };
    // One entry for each key handler, numbered independently of EAdapter. There are 10 keys but 13
    // adapters, because back stepping, reverse stepping and reverse sewing use two each: 7 single
    // adapters plus 3 pairs. The orders differ as well: reverse sewing is 7 here, while its
    // adapters are 0 and 1, so one enum must not be cast to the other.
    enum EKey {
        kKeyActionSecuring,
        kKeyBackStepping,
        kKeyFootControllerBackKick,
        kKeyFunctionChainSecuring,
        kKeyFunctionChainBreakAtEnd,
        kKeyPatternRewind,
        kKeyPatternBreakAtEnd,
        kKeyReverseSewing,
        kKeyReverseStepping,
        kKeySegmentChange,
        // Must stay last, since its value, 10, is the number of keys before it. Anything stored
        // per key can be sized with it.
        kKeyCount
    };

    // Returns the same pointer type it is given, so a typed member can be assigned from the call
    // without a cast. Part has to be a complete type that converts to ASwcObject pointer wherever
    // it is to be stored in myOwnedParts.
    template <class Part>
    Part* own(Part* part);
    void createAdapters();
    // Takes a position in myAdapters. The marker kAdapterCount names no slot, so a key without a
    // second adapter must be sorted out before this is called.
    void deleteAdapter(EAdapter adapter);
    // One key: a single adapter (second is kAdapterCount) or a pair.
    bool activateKey(EKey key, const char* name, EAdapter first, EAdapter second, int32_t firstFunction,
                     int32_t secondFunction, bool on, int32_t category);
    void applyKeySet(bool dqp, bool freeHand);
    void prepareProcessorOnce();
    void applyMultiPatternMoveToCombinationMode();
    void sendParameterNow(const ParameterPtr& parameter);
    bool prepareCommon(bool regular);
    void publishAxisRanges();
    void setRestrictedRange(double width, bool force);
    double tolerance(bool xAxis);
    void multiPatternMoveSteps(bool entering);
    IOPI::IDigitalOutput* findTestPin(const std::string& name);

    // Starts true, unlike most of the flags below, so a new controller reports the processor's
    // preparation as still outstanding through isProcessorInitPending.
    bool processorInitPending = true;
    bool dqpModeActive = false;
    bool snapShotRefreshPending = false;
    bool needleBarRangeCorrectionActive = false;
    bool multiPatternMoveActive = false;
    bool registeredForImmediatelyBeforeStart = false;
    bool snapShotEnabled = true;
    // Negative until a factor is set. Scaling a length with the start value would flip its sign,
    // so test for it before multiplying.
    float maxScaleFactor = -1.0F;
    bool regularSupplierRestartPending = false;

    // Holds plain pointers, so clearing the list or destroying it frees no part; each one has to
    // be deleted explicitly. The order carries meaning: walking from the back takes the parts down
    // in the reverse of their creation, so a later part goes before the earlier ones it may use.
    std::list<ASwcObject*> myOwnedParts;
    // The typed pointers from here on do not release anything by themselves. A part that is
    // deleted while the controller lives on leaves its typed member dangling unless that member is
    // reset too.
    CControlInputCB* itsCControlInputCB = nullptr;
    VFM::CKeyCodeHandler* itsCKeyCodeHandler = nullptr;
    PARI::CPublicParamSetPacker* itsCPublicParamSetPacker = nullptr;
    // Keeps a raw pointer back to this controller and uses it without further checks, so it must
    // not be called once the controller is gone.
    CSewingControllerCB* itsCSewingControllerCB = nullptr;
    CStateOutputCB* itsCStateOutputCB = nullptr;
    // Handed in through the constructor, not created here. CSewingControllerMGR makes the stitch
    // manager and also gives it to the mode changer, so other objects may hold the same pointer.
    CStitchManager* itsCStitchManager = nullptr;
    CSwcCombinationStarter* itsCSwcCombinationStarter = nullptr;
    CSwcConditionItemStateChangedSender* itsCSwcConditionItemStateChangedSender = nullptr;
    CSwcConfiguration* itsCSwcConfiguration = nullptr;
    CSwcFunctionChainController* itsCSwcFunctionChainController = nullptr;
    CSwcLMSSensorCB* itsCSwcLMSSensorCB = nullptr;
    CSwcMainDrive* itsCSwcMainDrive = nullptr;
    CSwcMainDriveComposition* itsCSwcMainDriveComposition = nullptr;
    CSwcMsgBusClient* itsCSwcMsgBusClient = nullptr;
    CSwcMsgParameterChangedQueue* itsCSwcMsgParameterChangedQueue = nullptr;
    CSwcNeedlePositionXObserver* itsCSwcNeedlePositionXObserver = nullptr;
    CSwcOperations* itsCSwcOperations = nullptr;
    CSwcSewingWorker* itsCSwcSewingWorker = nullptr;
    CSwcSewingWorkerDualLayerCoords* itsCSwcSewingWorkerDualLayerCoords = nullptr;
    CSwcStitchSnapShot* itsCSwcStitchSnapShot = nullptr;
    USPI::IUniversalSewingProcessorParameterObserver* itsControlInputObserver = nullptr;
    // Both test pins are null until assigned, so check them before writing a level.
    IOPI::IDigitalOutput* itsTestPin1 = nullptr;
    IOPI::IDigitalOutput* itsTestPin2 = nullptr;
    // Handed in by the constructor's caller and required to exist at that time. It points back to
    // the manager and is no part of the controller.
    SWCI::ISewingControllerMGR* itsISewingControllerMGR = nullptr;
    USPI::IUniversalSewingProcessorParameterObserver* itsStateOutputObserver = nullptr;
    USPI::IUniversalSewingProcessor* itsIUniversalSewingProcessor = nullptr;
    // The empty braces set all 13 slots to null. A null slot means that the adapter is missing,
    // which the key handlers answer with false.
    VFM::IVirtualFunctionCB* myAdapters[kAdapterCount] = {};
};

}  // namespace SWC
