#pragma once
// The stitch pattern processor: holds the loaded combination, walks it with
// its command iterator and hands out the next stitch command, cut by the
// command splitter where a feed is too long. One per process.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "usp/ccommanditerator.h"
#include "usp/ccommandsplitter.h"
#include "usp/cmsguspcombination.h"
#include "usp/icontrollinkobserver.h"
#include "usp/iparameternotifier.h"
#include "usp/iprocessor.h"
#include "uspi/iuniversalsewingprocessorparameterobserver.h"

namespace MSBI {
class CSewCombinationStitches;
class CSewSegmentStitches;
}  // namespace MSBI

namespace USP {

class IErrorManager;
class IMachineDefaultFactory;
class IProcessorWatcher;

class CProcessor : public IProcessor, public IControlLinkObserver {
public:
    using COperandMap = std::map<int32_t, AElement::COperandPtr>;
    using CParameterPtr = MMU::CRcPtr<PARI::CParameter>;
    using Observer = USPI::IUniversalSewingProcessorParameterObserver;

    // Through it the elements of a loaded combination change ranges and
    // values of control inputs and state outputs.
    class CParameterNotifierAdapter : public IParameterNotifier {
    public:
        explicit CParameterNotifierAdapter(CProcessor* processor) : itsProcessor(processor) {}
        void changeRange(const CParameterPtr& parameter, bool tellObservers, bool notifyLink, int32_t pattern,
                         int32_t segment, int32_t action) override;
        // kind is the layer written: TEMP, else DEFAULT.
        bool setControlLinkValue(const CParameterPtr& parameter, bool tellObservers, bool notifyLink, int32_t pattern,
                                 int32_t segment, int32_t action, int32_t kind) override;
        // A state output's value; the position must be the combination's (-1, -1, -1).
        void changeParameter(const CParameterPtr& parameter, bool tellObservers, bool notifyLink, int32_t pattern,
                             int32_t segment, int32_t action) override;
        void notifyValueChanged(int32_t parameterId) override;

    private:
        CProcessor* itsProcessor;
    };

    static CProcessor* createInstance();
    static CProcessor* getInstance();
    static void deleteInstance();

    static void setGlobalProcessingFlag(bool flag) { myGlobalProcessingFlag = flag; }
    static bool getGlobalProcessingFlag() { return myGlobalProcessingFlag; }

    void setErrorManager(IErrorManager* manager) { itsErrorManager = manager; }
    void setMachineDefaultFactory(IMachineDefaultFactory* factory) { itsMachineDefaultFactory = factory; }
    IParameterNotifier* getParameterNotifier() { return itsParameterNotifier; }

    // IProcessor
    // The effective value of the control input SEW_MODE_IS_COMBINATION; false without one.
    bool isCombinationMode() override;
    bool isGlobalProcessing() override { return myGlobalProcessingFlag; }
    MMU::CRcPtr<PARI::CParameter> getStateOutputParameter(int32_t parameterId) override;
    MMU::CRcPtr<PARI::CParameter> getControlInputParameter(int32_t parameterId) override;
    void getPlainRangeX(double& lower, double& upper) override;
    IElementPosition* getCurrentIterator() override { return &myCommandIterator; }
    void getSewingRangeX(double& lower, double& upper) override;
    void prepareCommandSplitter() override { prepareSplitter(); }
    void switchPosition(const CElementPointer& from, const CElementPointer& to) override;
    void notifyWatchersOfCommand(const RcCommandPtr& command) override;
    void reportWarning(int32_t code, const std::string& info) override;
    void saveIterator(bool second) override;

    // IControlLinkObserver: the X ranges publish the sewable range again;
    // any other id is a value change for the control-input observers.
    void notifyControlLinkChanged(int32_t parameterId) override;

    // Observers are listed once; adding again moves one to the end.
    bool addControlInputObserver(Observer* observer);
    bool addStateOutputObserver(Observer* observer);
    bool removeControlInputObserver(Observer* observer);
    bool removeStateOutputObserver(Observer* observer);
    void addWatcher(IProcessorWatcher* watcher);
    void removeWatcher(IProcessorWatcher* watcher);
    void setScopePerElement(bool flag) { myScopePerElement = flag; }
    bool isTemporaryBreakObserved() const { return myTemporaryBreakObserved; }
    bool isInitialized() const { return myInitialized; }
    bool isSetUp() const { return mySetUp; }

    // Keys of the combination and all its descendants (error 25 before a combination).
    void acquireControlInputKeys(PARI::CParamIdKeySet& keys);
    void acquireStateOutputKeys(PARI::CParamIdKeySet& keys);
    void acquireProcessorControlInputKeys(PARI::CParamIdKeySet& keys);
    void acquireProcessorStateOutputKeys(PARI::CParamIdKeySet& keys);

    // The new range travels as the parameter's min and max; false without
    // such a control input or for another type.
    bool setControlInputRange(const CParameterPtr& parameter, bool notify, bool update, bool force);
    // Indices that select no element with the control input act as the form without them.
    bool setControlInputRange(const CParameterPtr& parameter, int32_t patternIndex, int32_t segmentIndex,
                              int32_t actionIndex, bool notify, bool update, bool force);
    // The new value is the parameter's effective TEMP value; written to TEMP
    // (only when it differs, unless forced) or replaces DEFAULT.
    bool setControlLinkValue(const CParameterPtr& parameter, bool notify, bool update, bool force, bool toTemp);
    // The element's own control input only; the operand is notified, the observers never.
    bool setControlLinkValue(const CParameterPtr& parameter, int32_t patternIndex, int32_t segmentIndex,
                             int32_t actionIndex, bool notify, bool update, bool force, bool toTemp);
    bool setStateOutputRange(const CParameterPtr& parameter, bool notify, bool update);
    bool setStateOutputValue(const CParameterPtr& parameter, bool notify, bool update);
    // patternIndex -1: the whole combination; parameterId -1: every parameter.
    void clearParameterLayer(int32_t patternIndex, int32_t segmentIndex, int32_t layer, int32_t parameterId);
    bool saveParameterLayerTempToUser();
    void resetProcessorControlInputs();
    void resetProcessorStateOutputs();

    // Fan-out to the observers; range and value only while notifications are enabled.
    void notifyControlInputRangeChanged(int32_t id);
    void notifyControlInputValueChanged(int32_t id);
    void notifyControlInputScopeChanged(int32_t id);
    void notifyControlInputScopeEntered(int32_t id);
    void notifyControlInputScopeLeft(int32_t id);
    void notifyStateOutputRangeChanged(int32_t id);
    void notifyStateOutputValueChanged(int32_t id);
    void notifyStateOutputScopeChanged(int32_t id);
    void notifyStateOutputScopeEntered(int32_t id);
    void notifyStateOutputScopeLeft(int32_t id);
    void notifyElementScopeChanged(AElement* element);
    void notifyElementScopeEntered(AElement* element);
    void notifyElementScopeLeft(AElement* element);
    void notifyProcessorScopesEntered();
    void notifyProcessorScopesLeft();

    // The position of the walk as the four element index state outputs.
    void publishPosition();
    // The sewing range X as the range of SEW_RANGE_SEWABLE and of every command creator.
    void publishSewableRange();
    // The value rounded to the step lies in the record's range list (tolerance 0.1).
    bool isInRangeList(const CParameterPtr& ranges, double value);

    void setUp(bool flag);
    bool setCombination(const MMU::CRcPtr<AElement>& combination);
    bool process(bool flag);
    void reset();
    bool rewind(int32_t patternIndex, int32_t segmentIndex, int32_t actionIndex, bool flag = false);
    // The walk's next raw command with its break code; the observers see the scopes change.
    RcCommandPtr getNextCommandAndUpdateBreak();
    bool isProcessed() const { return myProcessed; }
    const MMU::CRcPtr<AElement>& getCombination() const { return myCombination; }

    // The next assembled command of the walk (null without one).
    RcCommandPtr getNextAssembledCommand(bool lookAhead);
    // The next command, long feeds cut into pieces.
    RcCommandPtr getNextSplitCommand(bool lookAhead);

    // The previous and the current command of the walk again, brought up to
    // date after a parameter change, as dual-layered commands (pieces the
    // splitter holds win); the command creator's concatenation start follows
    // the saved walk. False without a combination. useFirst and flag change
    // nothing.
    bool getDualLayeredCommandUpdate(CCommandCreator::CCommandList& list, bool useFirst = false, bool flag = false);

    // History lists of dual-layered commands for stepping back. The guarded
    // form: false unless processed; a pattern of exactly one segment gives
    // the list with the offset (the action index, at least 0); any other
    // answers true without work.
    bool getDualLayeredHistoryCommandList(CCommandCreator::CCommandList& list, int32_t count, int32_t patternIndex,
                                          int32_t segmentIndex, int32_t actionIndex);
    // count fetches of a listing walk from the indices, appended to list; after
    // the pattern's last action the walk starts the pattern again.
    bool getDualLayeredHistoryCommandListAt(CCommandCreator::CCommandList& list, int32_t count, int32_t patternIndex,
                                            int32_t segmentIndex, int32_t actionIndex);
    // The pattern's split commands as a ring with an end position: count
    // entries before the position offset steps on from the first, put in
    // front of list in sewing order.
    bool getDualLayeredHistoryCommandListWithOffset(CCommandCreator::CCommandList& list, int32_t count,
                                                    int32_t patternIndex, int32_t ignored, int32_t offset);

    // A simple combination (one pattern, one segment of at least two actions)
    // as sew commands, repeated as its segment repeats; the last carries the
    // pattern's break at end. False with error 55 for any other shape.
    bool compileToDualLayeredCommands(const MMU::CRcPtr<AElement>& combination, CCommandCreator::CCommandList& list);
    // The same shape as the command creator's securing commands.
    bool compileToSecuringData(const MMU::CRcPtr<AElement>& combination);

    // The processor's own control inputs and state outputs.
    void addControlInput(int32_t parameterId, const AElement::COperandPtr& operand);
    void addStateOutput(int32_t parameterId, const AElement::COperandPtr& operand);

    // The processor's own control inputs and state outputs only.
    MMU::CRcPtr<PARI::CParameter> getProcessorControlInputParameter(int32_t parameterId) override;
    MMU::CRcPtr<PARI::CParameter> getProcessorStateOutputParameter(int32_t parameterId);
    // The parameter of the element at the indices (with its owners); no fallback.
    MMU::CRcPtr<PARI::CParameter> getControlInputParameter(int32_t parameterId, int32_t patternIndex,
                                                           int32_t segmentIndex, int32_t actionIndex);
    MMU::CRcPtr<PARI::CParameter> getStateOutputParameter(int32_t parameterId, int32_t patternIndex,
                                                          int32_t segmentIndex, int32_t actionIndex);

    bool hasSidewayMotion();
    // The combination's skipped actions, a turned combination or pattern, skipped
    // stitches of a pattern or segment, or a distorted segment.
    bool hasStitchModifiers();
    // The scaled Y extent (step 0.01) of the segment the command creator works
    // on; without one the value stays.
    void getCurrentSegmentScaledExtendY(double& value);
    // Combination angle plus the angle of the pattern at the current position.
    double getCurrentOrientationAngle();
    bool isSnapshotMode() override;
    bool areNotificationsEnabled() const { return myNotificationsEnabled; }
    void setNotificationsEnabled(bool enabled) { myNotificationsEnabled = enabled; }

    // The stitch picture of the combination (aPatternIndex -1), of one pattern
    // or of one of its segments. allowedRanges holds range boundaries (start,
    // end, ...); *inRange is cleared without them and and-ed with every
    // segment's answer. False without a processed combination.
    bool getVisualStitchSnapshot(int32_t aPatternIndex, int32_t aSegmentIndex, MSBI::CSewCombinationStitches& snapshot,
                                 const MMU::CRcPtr<PARI::CParameter>& allowedRanges, bool* inRange, int32_t = 0,
                                 int32_t = 0);
    const CCommandCreator::CCommandList& getSnapshotCommands() const { return mySnapshotCommands; }

    // The commands of one segment as the snapshot walk collected them.
    struct CSegmentBatch {
        double balanceOffsetX = 0.0;
        double balanceOffsetY = 0.0;
        double segmentLength = 0.0;
        CCommandIterator* iterator = nullptr;
        CCommandCreator::CCommandList* commands = nullptr;
        MSBI::CSewSegmentStitches* segment = nullptr;
        bool firstSegment = false;
        bool lastSegment = false;
        bool sideway = false;
        bool connecting = false;
        int32_t repeatCount = 1;
        int32_t skipStitchesCount = -1;
        const std::vector<double>* ranges = nullptr;
    };
    // Draws the batch into its segment record, repeatCount times; true when
    // every needle position lay within the allowed ranges.
    bool buildSegmentStitches(CSegmentBatch& batch);
    static bool handleSkipStitchesCount(int32_t aSkipStitchesCount, int32_t aCommandCounter,
                                        const RcCommandPtr& command, bool& marked, bool stopSkip) {
        return CCommandIterator::handleSkipStitchesCount(aSkipStitchesCount, aCommandCounter, command, marked,
                                                         stopSkip);
    }

    CCommandIterator& getCommandIterator() { return myCommandIterator; }
    CCommandSplitter& getCommandSplitter() { return myCommandSplitter; }
    // The sender of the processor's combination publications.
    CMsgUSPCombination::CMsgUSPCombinationSender& getCombinationSender() { return mySender; }

private:
    // The operands resolved for the walk's position and its link scope (the
    // element or owner whose links answer for the element's: the nearest
    // with links of the kind, else the root), by parameter id; a slot of an
    // older epoch is empty.
    struct COperandCache {
        struct CSlot {
            int32_t id = 0;
            uint32_t epoch = 0;
            IOperand* operand = nullptr;  // held by the scope's tree or the processor's own links
        };
        static constexpr uint32_t kSlots = 64;
        // The position: the walk's root, indices and the processor's combination.
        const AElement* root = nullptr;
        const AElement* combination = nullptr;
        int32_t indices[4] = {-1, -1, -1, -1};
        uint32_t generation = 0;
        uint32_t ownLinks = 0;
        AElement* scope = nullptr;
        uint32_t epoch = 0;
        std::array<CSlot, kSlots> slots{};
    };

    CProcessor();
    ~CProcessor() override;

    bool checkSewingMode();
    bool initialize(const MMU::CRcPtr<AElement>& combination);
    void deleteIterators(bool saved);
    void observeRangeControlInputs();
    void buildProcessorControlInputs();
    void buildProcessorStateOutputs();
    void removeProcessorObservers();
    void traceMissingUserSettings(AElement* element);
    // The state output of the walk's index at the level (combination 0 .. action 3), if any.
    IOperand* indexOutput(size_t level);
    void publishIndex(size_t level, int32_t value, int32_t limit);
    void clearLayerOnElement(AElement* element, int32_t layer, int32_t parameterId, bool traced);
    void reapplyRestrictedRange();
    void tellProcessed(bool result);
    void tellRewound(bool result);
    // The nearest link of the walk's element, its owners and then the
    // processor's own, kept while the link scope, the tree and the
    // processor's own links stand.
    AElement::COperandPtr findOperand(int32_t parameterId, bool controlInput) {
        return AElement::COperandPtr(resolvedOperand(parameterId, controlInput));
    }
    // The kept answer costs a few compares; a miss is resolved out of line.
    IOperand* resolvedOperand(int32_t parameterId, bool controlInput) {
        COperandCache& cache = myOperandCache[controlInput ? 0 : 1];
        const CElementPointer& pointer = myCommandIterator.getElementPointer();
        const COperandCache::CSlot& slot = cache.slots[static_cast<uint32_t>(parameterId) % COperandCache::kSlots];
        if (!atWalk(cache, pointer)) return resolveMoved(parameterId, controlInput);
        if (slot.epoch == cache.epoch && slot.id == parameterId) return slot.operand;
        return resolveMissed(parameterId, controlInput);
    }
    // True while the cache stands at the walk's position in the same tree and own links.
    bool atWalk(const COperandCache& cache, const CElementPointer& pointer) const {
        return cache.generation == AElement::getTreeGeneration() && cache.ownLinks == myOwnLinksVersion &&
               cache.root == pointer.getCombination() && cache.combination == myCombination.get() &&
               cache.indices[0] == pointer.getCombinationNumber() && cache.indices[1] == pointer.getPatternNumber() &&
               cache.indices[2] == pointer.getSegmentNumber() && cache.indices[3] == pointer.getActionNumber();
    }
    // The cache after the walk has moved, and a miss at the cache's position.
    [[gnu::noinline]] IOperand* resolveMoved(int32_t parameterId, bool controlInput);
    [[gnu::noinline]] IOperand* resolveMissed(int32_t parameterId, bool controlInput);
    // The cache follows the walk to its position; a new link scope, tree or
    // set of the processor's own links empties it.
    void followWalk(COperandCache& cache, bool controlInput);
    IOperand* resolveInto(COperandCache& cache, int32_t parameterId, bool controlInput);
    // The operand's parameter, checked to be the one asked for.
    [[gnu::noinline]] static MMU::CRcPtr<PARI::CParameter> parameterOf(IOperand* operand, int32_t parameterId);
    // The processor's own control inputs or state outputs were changed.
    void ownLinksChanged() { ++myOwnLinksVersion; }
    void prepareSplitter();
    void setSplitterLimits(CCommandSplitter& splitter);
    CCommandIterator listingIterator();
    // The updated next command of a copy of the walk (null without one).
    RcCommandPtr updatedCommandOf(const CCommandIterator& walk, bool enableUpdate);
    void reportError(int32_t code, const std::string& info);
    void addDefaultStateOutputs();
    bool compileCommands(const MMU::CRcPtr<AElement>& combination, CCommandCreator::CCommandList& list, bool securing);
    void enterSnapshotMode();
    void leaveSnapshotMode();
    void applyBalance(AElement* element, const RcCommandPtr& command);
    // Prepares the drawn command from a batch entry; true when the entry is left out.
    bool prepareSnapshotCommand(const RcCommandPtr& drawn, const RcCommandPtr& entry, int32_t skipCount,
                                int32_t counter, bool lastPass, bool& startSkipMet, bool& restart);
    MMU::CRcPtr<PARI::CParameter> findParameter(int32_t parameterId, bool controlInput) {
        IOperand* operand = resolvedOperand(parameterId, controlInput);
        if (operand == nullptr) return {};
        return parameterOf(operand, parameterId);
    }

    MMU::CRcPtr<AElement> myCombination;
    RcCommandPtr myCurrentCommand;
    CCommandIterator myCommandIterator;
    RcCommandPtr myPendingCommand;
    CCommandSplitter myCommandSplitter;
    bool myInitialized = false;
    // Every change of these calls ownLinksChanged.
    COperandMap myControlInputs;
    COperandMap myStateOutputs;
    uint32_t myOwnLinksVersion = 0;
    // The index state outputs, found again when the own links change.
    std::array<IOperand*, 4> myIndexOutputs{};
    uint32_t myIndexOutputsVersion = 0;
    bool myIndexOutputsKnown = false;
    bool myProcessed = false;
    bool mySetUp = false;
    // A rewind went back to the place the walk stood on; the command handed out
    // next is the one made there again, and is marked so.
    bool myRetaking = false;
    IErrorManager* itsErrorManager = nullptr;
    CMsgUSPCombination::CMsgUSPCombinationSender mySender;
    bool myNotificationsEnabled = true;
    bool myTemporaryBreakObserved = false;
    bool myScopePerElement = false;
    double myStep = 0.001;
    CParameterNotifierAdapter* itsParameterNotifier = nullptr;
    IMachineDefaultFactory* itsMachineDefaultFactory = nullptr;
    std::vector<Observer*> myControlInputObservers;
    std::vector<Observer*> myStateOutputObservers;
    std::vector<IProcessorWatcher*> myWatchers;
    // Copies of the walk as it stood before the last and the second-last
    // fetch, and those the command creator asks for.
    CCommandIterator* myCurrentIterator = nullptr;
    CCommandIterator* myPreviousIterator = nullptr;
    CCommandIterator* mySavedIterator = nullptr;
    CCommandIterator* mySecondSavedIterator = nullptr;
    CCommandCreator::CCommandList mySnapshotCommands;
    // The element paths switchPosition compares, kept for their storage.
    std::vector<AElement*> myOldPath;
    std::vector<AElement*> myNewPath;
    // The operands findOperand resolved for one link scope, by parameter id;
    // a slot of an older epoch is empty.
    COperandCache myOperandCache[2];
    MSBI::CSewCombinationStitches* mySnapshot = nullptr;

    static bool myGlobalProcessingFlag;
    static CProcessor* myInstance;
    static int32_t mySnapshotRunCount;
    // The start-skip step of the last first segment drawn, in µm.
    static int32_t mySavedStartSkipX;
    static int32_t mySavedStartSkipY;
};

}  // namespace USP
