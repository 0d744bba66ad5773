#pragma once
// The processor facade: every operation but a few of its own goes unchanged
// to the command supplier, the stitch manager or the processor wrapper.
#include "uspi/iuniversalsewingprocessor.h"

namespace USP {

class CUniversalSewingProcessorCB;
class IUspCommandSupplier;
class IUspProcessor;
class IUspStitchManager;

class CUniversalSewingProcessor : public USPI::IUniversalSewingProcessor {
public:
    // A null holder is fatal; makes the wrapper, stitch manager and command
    // supplier in this order.
    explicit CUniversalSewingProcessor(CUniversalSewingProcessorCB* holder);
    ~CUniversalSewingProcessor() override;
    CUniversalSewingProcessor(const CUniversalSewingProcessor&) = delete;
    CUniversalSewingProcessor& operator=(const CUniversalSewingProcessor&) = delete;

    bool notifyRegularSupplierReady() override;
    bool getTieUpStitchTarget(double& x, double& y) override;
    void refreshRegularCommandList() override;
    void clearParameterLayer(int32_t layer, bool currentPatternOnly) override;
    void clearParameterLayer2(int32_t layer, int32_t parameterId) override;
    bool connectStitches(ParameterPtr move) override;
    void notifyUserCombinationChanged() override;
    bool getUserCombinationInfo() override;
    CommandPtr toggleDualLayeredCommandDirection(CommandPtr command) override;
    CommandPtr toggleDualLayeredCommandKind(CommandPtr command) override;
    CommandPtr toggleDualLayeredCommandKind2(CommandPtr command) override;
    CommandPtr toggleDualLayeredCommandKind3(CommandPtr command) override;
    ParameterPtr getControlInputParameter(int32_t parameterId, int32_t pattern, int32_t segment,
                                          int32_t action) override;
    void getElementDescription(std::string& text, int32_t pattern, int32_t segment, int32_t action) override;
    uint16_t getPatternCount() override;
    void getDesignSize(int32_t& first, int32_t& second, bool flag) override;
    bool getCombinationTitle(std::string& title) override;
    void setOnCurrentPattern(std::string& title) override;
    void getIteratorPosition(int32_t& pattern, int32_t& segment, int32_t& action) override;
    void setCurrentElementValue(double& value) override;
    void setOnCurrentSegment(std::string& title) override;
    ParameterPtr getProcessorControlInput(int32_t parameterId) override;
    bool getCombinationExtents(float& o1, float& o2, float& o3, float& o4, float& o5, float& o6, float& o7, float& o8,
                               float& o9, float& o10, float& o11, float& o12) override;
    CommandPtr createUspDualLayeredCommand(int32_t kind, double absoluteX, double relativeX, double ffy,
                                           double ffx) override;
    CommandPtr getNextUspDualLayeredCommand(CommandPtr current) override;
    void getSecuringData(int32_t& patterns, int32_t& segments, int32_t& actions) override;
    bool findPrecedingPatternType(int32_t& firstPattern, int32_t& lastPattern, int32_t& lastIndex) override;
    bool getCombinationDescription(std::string& text) override;
    ParameterPtr getElementProperty(int32_t pattern, int32_t segment, int32_t action, int32_t parameterId) override;
    ParameterPtr getStateOutputParameter(int32_t parameterId, int32_t pattern, int32_t segment,
                                         int32_t action) override;
    bool getCommandList(CommandPtr& first, CommandPtr& second, bool flag, CommandPtr current, int32_t parameterId,
                        bool flag2) override;
    bool getVisualStitchSnapshot(int32_t pattern, int32_t segment, MSBI::CSewCombinationStitches* snapshot,
                                 const std::vector<double>* allowedRangesX, bool* inRange, int32_t, int32_t) override;
    void selectSecuringStrategy(int32_t parameterId) override;
    bool hasLengthMeasuringMode(int32_t pattern) override;
    bool hasCombinationOrientation(bool currentPatternOnly) override;
    void setSecuringStitchMode(ParameterPtr mode) override;
    void getRegularSupplierValue() override;
    bool getCommandIterator() override;
    bool isCombinationEmpty() override;
    bool getCurrentPosition(int32_t& pattern, int32_t& segment, int32_t& action) override;
    bool getRegularSupplierStrategyValue() override;
    bool isCombinationLoaded() override;
    bool hasPositiveOrientation() override;
    bool isCombinationSewable() override;
    void notifyUserPatternIndices(ReaderPtr reader, int32_t patternIndex) override;
    void notifyUserPatternIndices2(ReaderPtr reader, int32_t patternIndex) override;
    void notifyUserValue(ReaderPtr reader) override;
    void getHistoryCommandCount(int32_t patternIndex, bool rebuild) override;
    bool isSecuringStitchesActive() override;
    bool overrideSecuringStitchDataForFunctionChainFootControllerBackKick() override;
    bool overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() override;
    bool isTemporaryBreakActive() override;
    bool applyElongationToCurrentPattern() override;
    bool process(bool flag) override;
    bool restartRegularSupplier() override;
    void registerControlInputKey(USPI::IUniversalSewingProcessorParameterObserver* observer) override;
    void registerStateOutputKey(USPI::IUniversalSewingProcessorParameterObserver* observer) override;
    void registerUserCallback(USPI::IUniversalSewingProcessorUserCB* callback) override;
    void notifySecuringStitchModeChanged(CommandPtr current, CommandPtr restart, ParameterPtr parameter) override;
    void notifyParameter(int32_t, int32_t, int32_t) override;
    void prepareSecuringStitchesOnThreadCut(CommandPtr current) override;
    void insertTieUpStitches(int32_t value, CommandPtr command) override;
    void refreshCurrentPattern() override;
    void getUserPatternInfo(int32_t patternIndex) override;
    void reset() override;
    void setStitchDataSource(int32_t appScope) override;
    bool selectPosition(int32_t pattern, int32_t segment, int32_t action, bool flag) override;
    void getCombinationSupplierValue2() override;
    void setCombinationSupplierValue(WriterPtr writer) override;
    bool saveCombinationAsExp(bool useDedicatedName) override;
    void saveSettings() override;
    void getCombinationSupplierValue3() override;
    bool setControlInputValue(ParameterPtr parameter, const USPI::CUspElementPosition* position, bool, bool,
                              bool) override;
    bool setControlLinkValue(ParameterPtr parameter, const USPI::CUspElementPosition* position, bool, bool, bool,
                             bool) override;
    void setGlobalProcessingFlag(bool flag) override;
    void setRegularSupplierValue(int32_t maxHistorySize) override;
    void setCombinationAndReset(bool flag) override;
    void setUserCB() override;
    void setPatternValue(int32_t pattern, int32_t segment) override;
    bool startAddOnCommand(CommandPtr command) override;
    void startCombinationSupplier() override;
    void unregisterControlInputKey(USPI::IUniversalSewingProcessorParameterObserver* observer) override;
    void unregisterStateOutputKey(USPI::IUniversalSewingProcessorParameterObserver* observer) override;
    void unregisterUserCallback(USPI::IUniversalSewingProcessorUserCB* callback) override;
    int32_t startGeneratorWithSpeed(float value, int32_t patternIndex, int32_t segmentIndex) override;
    bool switchToPreviousGenerator() override;
    void switchToRegularGenerator(bool remember) override;
    void switchToAddOnGenerator() override;
    void switchToTieUpGenerator(CommandPtr command) override;

    IUspCommandSupplier* getCommandSupplier() const { return itsIUspCommandSupplier; }
    IUspProcessor* getUspProcessor() const { return itsIUspProcessor; }
    IUspStitchManager* getStitchManager() const { return itsIUspStitchManager; }

private:
    CUniversalSewingProcessorCB* itsCUniversalSewingProcessorCB = nullptr;
    IUspCommandSupplier* itsIUspCommandSupplier = nullptr;
    IUspProcessor* itsIUspProcessor = nullptr;
    IUspStitchManager* itsIUspStitchManager = nullptr;
};

}  // namespace USP
