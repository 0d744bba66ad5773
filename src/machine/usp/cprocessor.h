#pragma once
// The stitch pattern processor: holds the loaded combination, walks it with
// its command iterator and hands out the next stitch command, cut by the
// command splitter where a feed is too long. One per process.
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "usp/ccommanditerator.h"
#include "usp/ccommandsplitter.h"
#include "usp/cmsguspcombination.h"
#include "usp/iprocessor.h"

namespace MSBI {
class CSewCombinationStitches;
class CSewSegmentStitches;
}  // namespace MSBI

namespace USP {

class IErrorManager;

class CProcessor : public IProcessor {
public:
    using COperandMap = std::map<int32_t, AElement::COperandPtr>;

    static CProcessor* createInstance();
    static CProcessor* getInstance();
    static void deleteInstance();

    static void setGlobalProcessingFlag(bool flag) { myGlobalProcessingFlag = flag; }
    static bool getGlobalProcessingFlag() { return myGlobalProcessingFlag; }

    void setErrorManager(IErrorManager* manager) { itsErrorManager = manager; }
    void setCombinationMode(bool mode) { myCombinationMode = mode; }

    // IProcessor
    bool isCombinationMode() override { return myCombinationMode; }
    bool isGlobalProcessing() override { return myGlobalProcessingFlag; }
    MMU::CRcPtr<PARI::CParameter> getStateOutputParameter(int32_t parameterId) override;
    MMU::CRcPtr<PARI::CParameter> getControlInputParameter(int32_t parameterId) override;
    void getPlainRangeX(double& lower, double& upper) override;
    IElementPosition* getCurrentIterator() override { return &myCommandIterator; }

    void setUp(bool flag);
    bool setCombination(const MMU::CRcPtr<AElement>& combination);
    bool process(bool flag);
    void reset();
    bool rewind(int32_t patternIndex, int32_t segmentIndex, int32_t actionIndex);
    bool isProcessed() const { return myProcessed; }
    const MMU::CRcPtr<AElement>& getCombination() const { return myCombination; }

    // The next assembled command of the walk (null without one).
    RcCommandPtr getNextAssembledCommand(bool lookAhead);
    // The next command, long feeds cut into pieces.
    RcCommandPtr getNextSplitCommand(bool lookAhead);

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
    // Combination angle plus the angle of the pattern at the current position.
    double getCurrentOrientationAngle();
    bool isSnapshotMode() override;
    bool areNotificationsEnabled() const { return myNotificationsEnabled; }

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
    CProcessor();
    ~CProcessor() override;

    void getSewingRangeX(double& lower, double& upper);
    bool checkSewingMode();
    void prepareSplitter();
    void reportError(int32_t code, const std::string& info);
    void addDefaultStateOutputs();
    bool compileCommands(const MMU::CRcPtr<AElement>& combination, CCommandCreator::CCommandList& list, bool securing);
    void enterSnapshotMode();
    void leaveSnapshotMode();
    void applyBalance(AElement* element, const RcCommandPtr& command);
    // Prepares the drawn command from a batch entry; true when the entry is left out.
    bool prepareSnapshotCommand(const RcCommandPtr& drawn, const RcCommandPtr& entry, int32_t skipCount,
                                int32_t counter, bool lastPass, bool& startSkipMet, bool& restart);
    MMU::CRcPtr<PARI::CParameter> findParameter(const COperandMap& own, int32_t parameterId, bool controlInput);

    MMU::CRcPtr<AElement> myCombination;
    RcCommandPtr myCurrentCommand;
    CCommandIterator myCommandIterator;
    RcCommandPtr myPreviousCommand;
    RcCommandPtr myPendingCommand;
    CCommandSplitter myCommandSplitter;
    bool myInitialized = false;
    COperandMap myControlInputs;
    COperandMap myStateOutputs;
    bool myProcessed = false;
    bool mySetUp = false;
    bool myCombinationMode = false;
    IErrorManager* itsErrorManager = nullptr;
    CMsgUSPCombination::CMsgUSPCombinationSender mySender;
    bool myNotificationsEnabled = true;
    CCommandCreator::CCommandList mySnapshotCommands;
    MSBI::CSewCombinationStitches* mySnapshot = nullptr;

    static bool myGlobalProcessingFlag;
    static CProcessor* myInstance;
    static int32_t mySnapshotRunCount;
    // The start-skip step of the last first segment drawn, in µm.
    static int32_t mySavedStartSkipX;
    static int32_t mySavedStartSkipY;
};

}  // namespace USP
