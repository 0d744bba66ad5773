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
#include "nullprocessor.h"

namespace swc_tests {

class StitchProcessor : public NullProcessor {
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
    // The next queued command (a copy, marked as the queued one), or a repeat of the last one when
    // the queue is empty.
    CommandPtr getNextUspDualLayeredCommand(CommandPtr) override {
        ++fetches;
        bool queued = false;
        if (!commands.empty()) {
            last = commands.front();
            commands.pop_front();
            queued = true;
        }
        if (last.isNull()) return CommandPtr();
        CommandPtr made = last->clone();
        made->setIsRetaken(queued && last->getIsRetaken());
        return made;
    }
    bool isCombinationEmpty() override { return empty; }
    bool isCombinationLoaded() override { return !empty; }
    bool hasPositiveOrientation() override { return positiveOrientation; }
    bool setControlLinkValue(ParameterPtr, const USPI::CUspElementPosition*, bool, bool, bool, bool) override {
        return true;
    }
    int32_t startGeneratorWithSpeed(float value, int32_t, int32_t) override {
        lengths.push_back(value);
        return 0;
    }
    void notifySecuringStitchModeChanged(CommandPtr start, CommandPtr target, ParameterPtr) override {
        ++securingRequests;
        securingStart = start;
        securingTarget = target;
    }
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
    std::map<int32_t, ParameterPtr> inputs;
    std::map<int32_t, ParameterPtr> outputs;
    std::deque<CommandPtr> commands;
    CommandPtr last;
    bool empty = false;
    bool positiveOrientation = false;
    int fetches = 0;
    int securingRequests = 0;
    // The start and target commands of the last securing request.
    CommandPtr securingStart;
    CommandPtr securingTarget;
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
