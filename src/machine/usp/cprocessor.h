#pragma once
// The stitch pattern processor: holds the loaded combination, walks it with
// its command iterator and hands out the next stitch command, cut by the
// command splitter where a feed is too long. One per process.
#include <cstdint>
#include <map>

#include "usp/ccommanditerator.h"
#include "usp/ccommandsplitter.h"
#include "usp/cmsguspcombination.h"
#include "usp/iprocessor.h"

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

    // The processor's own control inputs and state outputs.
    void addControlInput(int32_t parameterId, const AElement::COperandPtr& operand);
    void addStateOutput(int32_t parameterId, const AElement::COperandPtr& operand);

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

    static bool myGlobalProcessingFlag;
    static CProcessor* myInstance;
};

}  // namespace USP
