/*
 * Lets sewing operations run in a test without a machine, by answering their calls from plain
 * fields and recording what they did. A test fills the processor's tables and both doubles' public
 * fields, runs an operation, then reads the recorded writes, parameters and call texts. The two
 * doubles log separately until a test points the processor's log at the controller's calls, which
 * merges both into one sequence. The scope class puts a processor into the static slot of
 * CSwcHelper, where code that asks the helper will find it, and puts the former one back at the
 * end.
 */
#pragma once
// A pattern processor and a sewing controller that record what the
// operations do to them: the processor answers control inputs and state
// outputs from tables, the controller logs its calls as text.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "swc/cswchelper.h"
#include "uspi/iuniversalsewingprocessor.h"
#include "uspi/iuniversalsewingprocessorparameterobserver.h"
#include "uspi/iuniversalsewingprocessorusercb.h"
#include "nullsewingcontroller.h"
#include "nullprocessor.h"

namespace swc_tests {

using OpsParameterPtr = MMU::CRcPtr<PARI::CParameter>;

// A parameter with a float, long, bool or text default and optional limits.
inline OpsParameterPtr opsFloat(uint16_t id, float value) {
    return OpsParameterPtr(new PARI::CParameter(id, new PARI::CVariant(value)));
}
inline OpsParameterPtr opsFloat(uint16_t id, float value, float lower, float upper) {
    // The order is value, lower, upper. All three are floats, so swapped arguments compile without
    // a word.
    return OpsParameterPtr(
        new PARI::CParameter(id, new PARI::CVariant(value), new PARI::CVariant(lower), new PARI::CVariant(upper)));
}
inline OpsParameterPtr opsLong(uint16_t id, int32_t value) {
    // The argument type picks the CVariant constructor, so the factory chosen by the test decides
    // the stored kind; opsFloat(5, 1) stores a float, opsLong(5, 1) an integer.
    return OpsParameterPtr(new PARI::CParameter(id, new PARI::CVariant(value)));
}
inline OpsParameterPtr opsBool(uint16_t id, bool value) {
    return OpsParameterPtr(new PARI::CParameter(id, new PARI::CVariant(value)));
}
inline OpsParameterPtr opsText(uint16_t id, const char* value) {
    return OpsParameterPtr(new PARI::CParameter(id, new PARI::CVariant(value)));
}
// Wraps the same raw object and makes no copy, so a change made through p is seen through the
// const pointer too.
inline MMU::CRcPtrConst<PARI::CParameter> opsConst(const OpsParameterPtr& p) { return {p.get()}; }
inline OpsParameterPtr opsEmpty(uint16_t id) { return OpsParameterPtr(new PARI::CParameter(id)); }
inline bool opsHasValue(const OpsParameterPtr& p) { return PARI::parameterHasValue(p, PARI::CParameter::TEMP, true); }
// Reads with the same level and flag as opsHasValue. The result is dereferenced unchecked, so p
// must be non-null and hold a value; ask opsHasValue first where that is open.
inline double opsValue(const OpsParameterPtr& p) { return p->getValue(PARI::CParameter::TEMP, true)->asDouble(); }

class OpsProcessor : public NullProcessor {
public:
    // One setControlLinkValue call. The parameter is held by pointer, so a change made to it after
    // the call shows here as well.
    struct Write {
        OpsParameterPtr parameter;
        int32_t pattern;  // -1: the current position
        // The four bool arguments of the call, in their order a, b, c, d.
        bool flags[4];
    };

    // Control inputs and state outputs by (id, pattern); pattern -1 is the
    // current position.
    std::map<std::pair<int32_t, int32_t>, OpsParameterPtr> controlInputs;
    std::map<std::pair<int32_t, int32_t>, OpsParameterPtr> stateOutputs;
    // In call order, including the writes that were answered with false.
    std::vector<Write> writes;
    std::vector<std::string> ownLog;
    // Where writes and processor calls are logged; a test may share the
    // controller's log to see the order of both.
    std::vector<std::string>* log = &ownLog;
    // Only the answer given to the caller. A refused write is still recorded and logged, so
    // lastWrite can return it.
    bool acceptWrites = true;
    // Not tied to counts[0], which getSecuringData reports. A test with two patterns has to set
    // both if the operation asks both.
    uint16_t patternCount = 1;
    // Pattern, segment, action. Only the test moves it; selectPosition leaves it as it is.
    int32_t position[3] = {0, 0, 0};
    int32_t designSize[2] = {0, 0};
    bool hasDescription = false;
    std::string description;

    // Filed under the parameter's own id, and a second call for the same id and pattern replaces
    // the first. Without a pattern, id 82 lands at {82, -1}, which a lookup for pattern 0 does not
    // find.
    void setControlInput(const OpsParameterPtr& p, int32_t pattern = -1) { controlInputs[{p->getId(), pattern}] = p; }
    void setStateOutput(const OpsParameterPtr& p) { stateOutputs[{p->getId(), -1}] = p; }
    // The last written parameter of the id, null when none.
    OpsParameterPtr lastWrite(int32_t id) const {
        // Walks from the newest write backwards: after writes of ids 5, 7, 5 the third one is
        // returned for id 5.
        for (auto it = writes.rbegin(); it != writes.rend(); ++it) {
            if (it->parameter->getId() == id) return it->parameter;
        }
        return OpsParameterPtr();
    }

    ParameterPtr getControlInputParameter(int32_t id, int32_t pattern, int32_t, int32_t) override {
        // Segment and action are ignored, and a missing pattern entry does not fall back to -1.
        // find is used because operator[] would insert an empty entry for each id asked.
        auto found = controlInputs.find({id, pattern});
        return found == controlInputs.end() ? ParameterPtr() : found->second;
    }
    ParameterPtr getStateOutputParameter(int32_t id, int32_t pattern, int32_t, int32_t) override {
        auto found = stateOutputs.find({id, pattern});
        return found == stateOutputs.end() ? ParameterPtr() : found->second;
    }
    // Shares the table of the position-based inputs, so an entry set without a pattern answers
    // both queries.
    ParameterPtr getProcessorControlInput(int32_t id) override { return getControlInputParameter(id, -1, -1, -1); }
    bool setControlLinkValue(ParameterPtr parameter, const USPI::CUspElementPosition* at, bool a, bool b, bool c,
                             bool d) override {
        // Only the pattern of the position is kept; segment and action are dropped, so a test
        // cannot tell writes to two segments apart.
        writes.push_back({parameter, at == nullptr ? -1 : at->pattern, {a, b, c, d}});
        // The text carries the id alone; the value has to be read from writes or lastWrite.
        log->push_back("write(" + std::to_string(parameter->getId()) + ")");
        return acceptWrites;
    }
    uint16_t getPatternCount() override { return patternCount; }
    // Patterns, segments of the current pattern, actions of the current segment.
    int32_t counts[3] = {1, 1, 1};
    void getSecuringData(int32_t& patterns, int32_t& segments, int32_t& actions) override {
        patterns = counts[0];
        segments = counts[1];
        actions = counts[2];
    }
    void getDesignSize(int32_t& first, int32_t& second, bool) override {
        first = designSize[0];
        second = designSize[1];
    }
    void getIteratorPosition(int32_t& pattern, int32_t& segment, int32_t& action) override {
        pattern = position[0];
        segment = position[1];
        action = position[2];
    }
    bool getCurrentPosition(int32_t& pattern, int32_t& segment, int32_t& action) override {
        // Delegates so that both position queries agree, and the answer is true whatever the
        // position holds.
        getIteratorPosition(pattern, segment, action);
        return true;
    }
    bool getCombinationDescription(std::string& text) override {
        // Without a description the caller's string keeps its former content, and only the false
        // answer tells it so.
        if (hasDescription) text = description;
        return hasDescription;
    }
    bool selectPosition(int32_t pattern, int32_t segment, int32_t action, bool) override {
        log->push_back("selectPosition(" + std::to_string(pattern) + "," + std::to_string(segment) + "," +
                       std::to_string(action) + ")");
        return true;
    }
    void refreshCurrentPattern() override { log->push_back("refreshCurrentPattern"); }
    void selectSecuringStrategy(int32_t id) override {
        log->push_back("selectSecuringStrategy(" + std::to_string(id) + ")");
    }
};

// Logs the calls the operations make, each as "name(args)".
class OpsController : public NullSewingController {
public:
    // Bool arguments pass through std::to_string and read 1 or 0: updateStitchSnapShot(true, 2,
    // ...) becomes "updateStitchSnapShot(1,2)".
    std::vector<std::string> calls;
    // Sent and published parameters leave no entry in calls, so their order relative to other
    // calls is not recorded.
    std::vector<OpsParameterPtr> sent;       // sendParameterChanged
    std::vector<OpsParameterPtr> published;  // publishParameter
    std::vector<OpsParameterPtr> forwarded;  // forwardParameterChange, updateThreadTensionStrategy
    bool running = false;
    bool multiPatternMove = false;
    bool fabricFeedX = false;
    bool needleBarClutch = false;
    // The one state flag that starts true, so a test of an operation outside the sewing mode has
    // to clear it.
    bool sewingModeActive = true;
    bool upperFeed = false;
    bool relativeCoordsRegion = false;
    // Both pointers are borrowed and never deleted here. They are null until the test sets them.
    SWC::CSwcCombinationStarter* starter = nullptr;
    SWC::CSwcConfiguration* configuration = nullptr;

    // The parameters sent for the id, in order.
    std::vector<OpsParameterPtr> sentFor(int32_t id) const {
        std::vector<OpsParameterPtr> result;
        for (const auto& p : sent) {
            if (p->getId() == id) result.push_back(p);
        }
        return result;
    }
    bool called(const std::string& call) const {
        // Compares the whole text with its arguments: after rewind(0,0,0) a search for "rewind"
        // finds nothing.
        for (const auto& c : calls) {
            if (c == call) return true;
        }
        return false;
    }

    void sendParameterChanged(ParameterPtr p) override { sent.push_back(p); }
    void publishParameter(ParameterPtr p) override { published.push_back(p); }
    void forwardParameterChange(ParameterPtr p) override {
        forwarded.push_back(p);
        calls.push_back("forwardParameterChange");
    }
    void updateThreadTensionStrategy(ParameterPtr p) override {
        // A call without a parameter is legal and gets a text of its own; keeping null out of
        // forwarded lets tests dereference its entries.
        if (!p.isNull()) forwarded.push_back(p);
        calls.push_back(p.isNull() ? "updateThreadTensionStrategy()" : "updateThreadTensionStrategy(p)");
    }
    bool isMachineRunning() override { return running; }
    bool isMultiPatternMoveActive() override { return multiPatternMove; }
    bool hasFabricFeedX() override { return fabricFeedX; }
    bool hasNeedleBarClutch() override { return needleBarClutch; }
    bool isSewingModeActive() override { return sewingModeActive; }
    bool isUpperFeedActivated() override { return upperFeed; }
    bool isRelativeCoordsRegion() override { return relativeCoordsRegion; }
    SWC::CSwcCombinationStarter* getItsCSwcCombinationStarter() override { return starter; }
    SWC::CSwcConfiguration* getItsCSwcConfiguration() override { return configuration; }
    bool initCombination(int32_t pattern) override {
        calls.push_back("initCombination(" + std::to_string(pattern) + ")");
        return true;
    }
    void updateStitchSnapShot(bool complete, int32_t pattern, bool, bool) override {
        // The last two flags are not logged, so calls that differ only there look alike.
        calls.push_back("updateStitchSnapShot(" + std::to_string(complete) + "," + std::to_string(pattern) + ")");
    }
    void updateCurrentStitch(int32_t id, bool immediately) override {
        calls.push_back("updateCurrentStitch(" + std::to_string(id) + "," + std::to_string(immediately) + ")");
    }
    bool activateVirtualFunction(int32_t id, bool entered) override {
        calls.push_back("activateVirtualFunction(" + std::to_string(id) + "," + std::to_string(entered) + ")");
        return true;
    }
    void setSpeedRestriction(int32_t speed) override {
        calls.push_back("setSpeedRestriction(" + std::to_string(speed) + ")");
    }
    void revokeSpeedRestriction() override { calls.push_back("revokeSpeedRestriction"); }
    void setNeedleBarRangeCorrectionActive(bool on) override {
        calls.push_back("setNeedleBarRangeCorrectionActive(" + std::to_string(on) + ")");
    }
    bool recalculateRestrictedRange(bool fit) override {
        // The answer is false for either flag; only the text shows which one was passed.
        calls.push_back("recalculateRestrictedRange(" + std::to_string(fit) + ")");
        return false;
    }
    void resetMaxScaleFactor() override { calls.push_back("resetMaxScaleFactor"); }
    void updateThreadTension() override { calls.push_back("updateThreadTension"); }
    bool publishThreadTension(double) override {
        calls.push_back("publishThreadTension");
        return true;
    }
    void updatePresserFootPressure(double pressure) override {
        // Cuts the six-decimal text to four characters without rounding: 2.5 reads "2.50", 12.5
        // reads "12.5" and 1.259 reads "1.25".
        calls.push_back("updatePresserFootPressure(" + std::to_string(pressure).substr(0, 4) + ")");
    }
    void releaseNeedleToggle() override { calls.push_back("releaseNeedleToggle"); }
    void disableFunctionChains() override { calls.push_back("disableFunctionChains"); }
    bool disableInsertSecuringStitchesInSingleMode() override {
        calls.push_back("disableInsertSecuringStitchesInSingleMode");
        return true;
    }
    void rewind(int32_t p, int32_t s, int32_t a) override {
        calls.push_back("rewind(" + std::to_string(p) + "," + std::to_string(s) + "," + std::to_string(a) + ")");
    }
    void rewindByLevel(int32_t level) override { calls.push_back("rewindByLevel(" + std::to_string(level) + ")"); }
    void setNeedleBarClutchRequired(bool on) override {
        calls.push_back("setNeedleBarClutchRequired(" + std::to_string(on) + ")");
    }
    void forceNotification() override { calls.push_back("forceNotification"); }
    void publishElementPointerIndex(bool flag) override {
        calls.push_back("publishElementPointerIndex(" + std::to_string(flag) + ")");
    }
    void setConditionsForThreadlessStitchingMode() override {
        calls.push_back("setConditionsForThreadlessStitchingMode");
    }
    void revokeConditionsForThreadlessStitchingMode() override {
        calls.push_back("revokeConditionsForThreadlessStitchingMode");
    }
    void setHeadFrameButtonMode(int32_t mode, bool&) override {
        // The reference argument is left alone, so the caller keeps the value it passed in.
        calls.push_back("setHeadFrameButtonMode(" + std::to_string(mode) + ")");
    }
    void notifyRegularSupplierReady() override { calls.push_back("notifyRegularSupplierReady"); }
    void updateUpperFeedY() override { calls.push_back("updateUpperFeedY"); }
    void onThreadTensionParameterChanged(ParameterPtr) override { calls.push_back("onThreadTensionParameterChanged"); }
    void onThreadTensionStrategyParameterChanged(ParameterPtr) override {
        calls.push_back("onThreadTensionStrategyParameterChanged");
    }
    void setSecuringStitchMode(ParameterPtr) override { calls.push_back("setSecuringStitchMode"); }
    bool connectStitches(ParameterPtr) override {
        calls.push_back("connectStitches");
        return true;
    }
    void setPatternHasSidewayMotion(bool flag) override {
        calls.push_back("setPatternHasSidewayMotion(" + std::to_string(flag) + ")");
    }
    void insertSecuringStitches(ParameterPtr, bool running, bool) override {
        // The argument hides the field of the same name, so the text shows what the operation
        // passed and not the machine state set by the test.
        calls.push_back("insertSecuringStitches(" + std::to_string(running) + ")");
    }
    void releaseDedicatedTieUpStitches(int32_t count) override {
        calls.push_back("releaseDedicatedTieUpStitches(" + std::to_string(count) + ")");
    }
    void updateTieUpStitches() override { calls.push_back("updateTieUpStitches"); }
};

// Installs the processor as the helper's for the test's life.
class OpsProcessorScope {
public:
    // The initialiser reads the helper before the body replaces its processor; the other way round
    // the scope would restore its own processor. Nested scopes have to end in reverse order.
    explicit OpsProcessorScope(USPI::IUniversalSewingProcessor* processor) : previous_(SWC::CSwcHelper::getUsp()) {
        SWC::CSwcHelper::setUsp(processor);
    }
    ~OpsProcessorScope() { SWC::CSwcHelper::setUsp(previous_); }

private:
    // Borrowed, and null if no processor was installed before.
    USPI::IUniversalSewingProcessor* previous_;
};

}  // namespace swc_tests
