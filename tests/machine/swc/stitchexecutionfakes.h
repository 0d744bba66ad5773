#pragma once
// Stand-ins for stitch execution tests: a pattern processor that answers the
// control inputs and commands a test gives it, and a sewing controller that
// hands it out and records what stitch execution reports.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "usp/cuspduallayeredcommand.h"
#include "uspi/iuniversalsewingprocessor.h"
#include "nullsewingcontroller.h"

namespace swc_tests {

class StitchProcessor : public USPI::IUniversalSewingProcessor {
public:
    // A control input (or state output) with a TEMP value and optional range.
    void setInput(int32_t id, float value) { inputs[id] = make(id, value); }
    void setOutput(int32_t id, float value) { outputs[id] = make(id, value); }
    static ParameterPtr make(int32_t id, float value) {
        ParameterPtr parameter(new PARI::CParameter(static_cast<uint16_t>(id)));
        parameter->setTempValue(new PARI::CVariant(value));
        return parameter;
    }
    // A sew (10) or move (11) command.
    static CommandPtr command(double absoluteX, double feedY, double feedX = 0.0, int32_t kind = 10) {
        return USP::CUspDualLayeredCommand::create(kind, absoluteX, 0.0, feedY, feedX, 0.0, false);
    }

    ParameterPtr getControlInputParameter(int32_t id, int32_t, int32_t, int32_t) override {
        auto found = inputs.find(id);
        return found != inputs.end() ? found->second : ParameterPtr();
    }
    ParameterPtr getStateOutputParameter(int32_t id, int32_t, int32_t, int32_t) override {
        auto found = outputs.find(id);
        return found != outputs.end() ? found->second : ParameterPtr();
    }
    // The next queued command, or a repeat of the last one when the queue is empty.
    CommandPtr getNextUspDualLayeredCommand(CommandPtr) override {
        ++fetches;
        if (!commands.empty()) {
            last = commands.front();
            commands.pop_front();
        }
        return last.isNull() ? CommandPtr() : last->clone();
    }
    bool isCombinationEmpty() override { return empty; }
    bool isCombinationLoaded() override { return !empty; }
    bool isCombinationSewable() override { return false; }
    bool getRegularSupplierStrategyValue() override { return false; }
    bool hasPositiveOrientation() override { return positiveOrientation; }
    bool setControlLinkValue(ParameterPtr, const USPI::CUspElementPosition*, bool, bool, bool, bool) override {
        return true;
    }
    int32_t startGeneratorWithSpeed(float value, int32_t, int32_t) override {
        lengths.push_back(value);
        return 0;
    }
    void notifySecuringStitchModeChanged(CommandPtr, CommandPtr, ParameterPtr) override { ++securingRequests; }
    void getSecuringData(int32_t& patterns, int32_t& segments, int32_t& actions) override {
        patterns = 1;
        segments = 1;
        actions = 1;
    }
    bool getCurrentPosition(int32_t& pattern, int32_t& segment, int32_t& action) override {
        pattern = 0;
        segment = 0;
        action = 0;
        return true;
    }
    bool getCommandList(CommandPtr&, CommandPtr&, bool, CommandPtr, int32_t stitch, bool) override {
        scenarios.push_back(stitch);
        return false;
    }
    void getIteratorPosition(int32_t& pattern, int32_t& segment, int32_t& action) override {
        pattern = 0;
        segment = 0;
        action = 0;
    }
    bool notifyRegularSupplierReady() override { return false; }
    bool getTieUpStitchTarget(double&, double&) override { return false; }
    void refreshRegularCommandList() override {}
    void clearParameterLayer(int32_t, bool) override {}
    void clearParameterLayer2(int32_t, int32_t) override {}
    bool connectStitches(ParameterPtr) override { return false; }
    void notifyUserCombinationChanged() override {}
    bool getUserCombinationInfo() override { return false; }
    CommandPtr toggleDualLayeredCommandDirection(CommandPtr) override { return {}; }
    CommandPtr toggleDualLayeredCommandKind(CommandPtr) override { return {}; }
    CommandPtr toggleDualLayeredCommandKind2(CommandPtr) override { return {}; }
    CommandPtr toggleDualLayeredCommandKind3(CommandPtr) override { return {}; }
    void getElementDescription(std::string&, int32_t, int32_t, int32_t) override {}
    uint16_t getPatternCount() override { return 0; }
    void getDesignSize(int32_t&, int32_t&, bool) override {}
    bool getCombinationTitle(std::string&) override { return false; }
    void setOnCurrentPattern(std::string&) override {}
    void setCurrentElementValue(double&) override {}
    void setOnCurrentSegment(std::string&) override {}
    ParameterPtr getProcessorControlInput(int32_t) override { return {}; }
    bool getCombinationExtents(float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&,
                               float&) override {
        return false;
    }
    CommandPtr createUspDualLayeredCommand(int32_t, double, double, double, double) override { return {}; }
    bool findPrecedingPatternType(int32_t&, int32_t&, int32_t&) override { return false; }
    bool getCombinationDescription(std::string&) override { return false; }
    ParameterPtr getElementProperty(int32_t, int32_t, int32_t, int32_t) override { return {}; }
    bool getVisualStitchSnapshot(int32_t, int32_t, MSBI::CSewCombinationStitches*, const std::vector<double>*, bool*,
                                 int32_t, int32_t) override {
        return false;
    }
    void selectSecuringStrategy(int32_t) override {}
    bool hasLengthMeasuringMode(int32_t) override { return false; }
    bool hasCombinationOrientation(bool) override { return false; }
    void setSecuringStitchMode(ParameterPtr) override {}
    void getRegularSupplierValue() override {}
    bool getCommandIterator() override { return false; }
    void notifyUserPatternIndices(ReaderPtr, int32_t) override {}
    void notifyUserPatternIndices2(ReaderPtr, int32_t) override {}
    void notifyUserValue(ReaderPtr) override {}
    void getHistoryCommandCount(int32_t, bool) override {}
    bool isSecuringStitchesActive() override { return false; }
    bool overrideSecuringStitchDataForFunctionChainFootControllerBackKick() override { return false; }
    bool overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() override { return false; }
    bool isTemporaryBreakActive() override { return false; }
    bool applyElongationToCurrentPattern() override { return false; }
    bool process(bool) override { return false; }
    bool restartRegularSupplier() override { return false; }
    void registerControlInputKey(USPI::IUniversalSewingProcessorParameterObserver*) override {}
    void registerStateOutputKey(USPI::IUniversalSewingProcessorParameterObserver*) override {}
    void registerUserCallback(USPI::IUniversalSewingProcessorUserCB*) override {}
    void notifyParameter(int32_t, int32_t, int32_t) override {}
    void prepareSecuringStitchesOnThreadCut(CommandPtr) override {}
    void insertTieUpStitches(int32_t, CommandPtr) override {}
    void refreshCurrentPattern() override {}
    void getUserPatternInfo(int32_t) override {}
    void reset() override {}
    void setStitchDataSource(int32_t) override {}
    bool selectPosition(int32_t, int32_t, int32_t, bool) override { return false; }
    void getCombinationSupplierValue2() override {}
    void setCombinationSupplierValue(WriterPtr) override {}
    bool saveCombinationAsExp(bool) override { return false; }
    void saveSettings() override {}
    void getCombinationSupplierValue3() override {}
    bool setControlInputValue(ParameterPtr, const USPI::CUspElementPosition*, bool, bool, bool) override {
        return false;
    }
    void setGlobalProcessingFlag(bool) override {}
    void setRegularSupplierValue(int32_t) override {}
    void setCombinationAndReset(bool) override {}
    void setUserCB() override {}
    void setPatternValue(int32_t, int32_t) override {}
    bool startAddOnCommand(CommandPtr) override { return false; }
    void startCombinationSupplier() override {}
    void unregisterControlInputKey(USPI::IUniversalSewingProcessorParameterObserver*) override {}
    void unregisterStateOutputKey(USPI::IUniversalSewingProcessorParameterObserver*) override {}
    void unregisterUserCallback(USPI::IUniversalSewingProcessorUserCB*) override {}
    bool switchToPreviousGenerator() override { return false; }
    void switchToRegularGenerator(bool) override {}
    void switchToAddOnGenerator() override {}
    void switchToTieUpGenerator(CommandPtr) override {}
    std::map<int32_t, ParameterPtr> inputs;
    std::map<int32_t, ParameterPtr> outputs;
    std::deque<CommandPtr> commands;
    CommandPtr last;
    bool empty = false;
    bool positiveOrientation = false;
    int fetches = 0;
    int securingRequests = 0;
    std::vector<float> lengths;
    std::vector<int32_t> scenarios;
};

// Hands out the processor and a configuration; records what stitch
// execution reports to the controller.
class StitchController : public NullSewingController {
public:
    explicit StitchController(USPI::IUniversalSewingProcessor* processor, SWC::CSwcConfiguration* configuration)
        : processor_(processor), configuration_(configuration) {}
    USPI::IUniversalSewingProcessor* getItsIUniversalSewingProcessor() override { return processor_; }
    SWC::CSwcConfiguration* getItsCSwcConfiguration() override { return configuration_; }
    bool isMachineRunning() override { return running; }
    void releaseFadeAndBreak(const CommandPtr&, bool) override { ++fadeAndBreak; }
    void sendParameterChanged(ParameterPtr parameter) override {
        if (!parameter.isNull()) published.push_back(parameter->getId());
    }
    void enableTieUpStitches(bool enable) override { tieUp.push_back(enable); }
    void notifyAbsoluteCoordsActive() override { ++absoluteActive; }
    void sendConditionItemState(bool fulfilled) override { conditionItems.push_back(fulfilled); }
    double getRestrictedRangeXTolerance() override { return 0.1; }
    void rewindByLevel(int32_t level) override { rewinds.push_back(level); }

    bool running = false;
    int fadeAndBreak = 0;
    int absoluteActive = 0;
    std::vector<int32_t> published;
    std::vector<bool> tieUp;
    std::vector<bool> conditionItems;
    std::vector<int32_t> rewinds;

private:
    USPI::IUniversalSewingProcessor* processor_;
    SWC::CSwcConfiguration* configuration_;
};

}  // namespace swc_tests
