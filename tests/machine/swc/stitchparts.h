/*
 * Stands in for the sewing processor and the sewing controller, so that a test can feed values to
 * the code under test and read back what it called. Queries are answered from public fields the
 * test sets beforehand, while commands leave a line of text in a log. take() hands over that log
 * and empties it, so a test can read it step by step. Parameter writes go into a separate list,
 * because their value, limits and position matter as well. When the processor's sink points at the
 * controller's log, the calls of both end up in one list in the order they happened.
 */
#pragma once
// Doubles for the tests of the stitch manager, the combination starter and the
// stitch snapshot: a pattern processor with control inputs and element
// properties by (id, pattern), a position, counts and a log of the calls that
// change the combination or its position; a sewing controller that records
// what its parts ask of it.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "msbi/csewcombinationstitches.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "nullsewingcontroller.h"
#include "uspi/iuniversalsewingprocessor.h"
#include "nullprocessor.h"

namespace swc_tests {

// A fresh object reports a loaded combination at position -1, -1, -1 with zero counts, no title
// and parameter writes accepted; a test changes just the fields its case depends on.
class StitchPartsProcessor : public NullProcessor {
public:
    // One setControlLinkValue or setControlInputValue call.
    struct Write {
        int32_t id;
        std::string value;  // "none" without value
        int32_t pattern;    // -1 without position
        // Stays false for setControlInputValue; setControlLinkValue passes its last argument on.
        bool temp;
        // Limits as text, "none" where the parameter has no limit.
        std::string minimum;
        std::string maximum;
    };

    // Bool is checked first, then long, and the rest goes through %g, which drops trailing zeros
    // and keeps six significant digits: 0.5 gives "0.5", 5.0 gives "5" and 12.345 gives "12.345".
    // Expectations in the tests are written in this form, so a changed format breaks them.
    static std::string text(const PARI::CVariant* value) {
        if (value == nullptr || value->isNull()) return "none";
        if (value->isBool()) return value->asBool() ? "true" : "false";
        if (value->isLong()) return std::to_string(value->asLong());
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", value->asDouble());
        return buffer;
    }
    // A null pointer gives "null" and a parameter without a value gives "none", so a test can tell
    // the two apart.
    static std::string text(const ParameterPtr& parameter) {
        return parameter.isNull() ? "null" : text(parameter->getValue(PARI::CParameter::TEMP, true));
    }

    // A parameter whose current value is value (none: without value).
    static ParameterPtr make(int32_t id, PARI::CVariant* value = nullptr) {
        // The id is cut to 16 bits here, whereas the maps keep the full 32-bit id in their key.
        // Callers pass a variant made with new and do not delete it themselves.
        return ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), value));
    }
    // Pattern -1 files the input under no particular pattern. A second call with the same id and
    // pattern replaces the earlier parameter.
    void setControlInput(int32_t id, PARI::CVariant* value, int32_t pattern = -1) {
        controlInputs[{id, pattern}] = make(id, value);
    }
    void setProperty(int32_t id, int32_t pattern, PARI::CVariant* value = nullptr) {
        properties[{id, pattern}] = make(id, value);
    }
    // Swapping with an empty vector returns the lines so far and leaves the log empty, so the next
    // call yields just what came after. While sink is set, new lines go there and do not show up
    // here.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::map<std::pair<int32_t, int32_t>, ParameterPtr> controlInputs;
    std::map<std::pair<int32_t, int32_t>, ParameterPtr> properties;
    std::vector<std::string> log;
    // Where the calls are noted ("usp " in front) instead of log, when set.
    std::vector<std::string>* sink = nullptr;
    // Grows until the test clears it; take() leaves it alone.
    std::vector<Write> writes;
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    // Used by getCurrentPosition alone; getIteratorPosition has no result to report it with.
    bool hasPosition = true;
    int32_t patternCount = 0;
    int32_t segmentCount = 0;
    int32_t actionCount = 0;
    bool empty = false;
    bool loaded = true;
    bool elongation = false;
    // Result of both parameter setters; a refused write is still recorded.
    bool linkAccepted = true;
    std::string title;
    // Fills the snapshot; none answers false.
    std::function<bool(int32_t, int32_t, MSBI::CSewCombinationStitches*, const std::vector<double>*, bool*)> snapshot;

    void clearParameterLayer(int32_t layer, bool currentPatternOnly) override {
        note("clearParameterLayer " + std::to_string(layer) + (currentPatternOnly ? " current" : " all"));
    }
    bool connectStitches(ParameterPtr) override {
        note("connectStitches");
        return true;
    }
    CommandPtr toggleDualLayeredCommandDirection(CommandPtr command) override { return command; }
    CommandPtr toggleDualLayeredCommandKind(CommandPtr command) override { return command; }
    CommandPtr toggleDualLayeredCommandKind2(CommandPtr command) override { return command; }
    CommandPtr toggleDualLayeredCommandKind3(CommandPtr command) override { return command; }
    // The match is exact: an input stored under pattern -1 is not found when pattern 0 is asked
    // for. The last two arguments are ignored, and a miss gives a null pointer, not a parameter
    // without value.
    ParameterPtr getControlInputParameter(int32_t id, int32_t p, int32_t, int32_t) override {
        auto it = controlInputs.find({id, p});
        return it != controlInputs.end() ? it->second : ParameterPtr();
    }
    uint16_t getPatternCount() override { return static_cast<uint16_t>(patternCount); }
    // The title is assigned even when the answer is false, so the caller's string is then empty.
    bool getCombinationTitle(std::string& t) override {
        t = title;
        return !title.empty();
    }
    void getIteratorPosition(int32_t& p, int32_t& s, int32_t& a) override {
        p = pattern;
        s = segment;
        a = action;
    }
    void getSecuringData(int32_t& p, int32_t& s, int32_t& a) override {
        p = patternCount;
        s = segmentCount;
        a = actionCount;
    }
    bool findPrecedingPatternType(int32_t& first, int32_t& last, int32_t& index) override {
        // Noted before the assignment below, since first is both input and output: the log must
        // show the pattern that was asked for, not groupStart.
        note("findPrecedingPatternType " + std::to_string(first));
        first = last = index = groupStart;
        return true;
    }
    // The key is (id, pattern) although the id comes last in the argument list; the two arguments
    // between them play no part.
    ParameterPtr getElementProperty(int32_t p, int32_t, int32_t, int32_t id) override {
        auto it = properties.find({id, p});
        return it != properties.end() ? it->second : ParameterPtr();
    }
    bool getVisualStitchSnapshot(int32_t p, int32_t s, MSBI::CSewCombinationStitches* target,
                                 const std::vector<double>* ranges, bool* inRange, int32_t, int32_t) override {
        // Logged before the callback runs, so the request shows up even when no callback is set or
        // the fetch fails. For the whole combination the line reads "getVisualStitchSnapshot -1
        // -1".
        note("getVisualStitchSnapshot " + std::to_string(p) + " " + std::to_string(s));
        return snapshot ? snapshot(p, s, target, ranges, inRange) : false;
    }
    bool isCombinationEmpty() override { return empty; }
    // The three indices are written even when hasPosition is false; the result alone tells the
    // caller that they do not count.
    bool getCurrentPosition(int32_t& p, int32_t& s, int32_t& a) override {
        p = pattern;
        s = segment;
        a = action;
        return hasPosition;
    }
    bool isCombinationLoaded() override { return loaded; }
    // The logged word is not the method's name, here and in several methods below; expectations
    // have to match the logged word. The reader is ignored.
    void notifyUserPatternIndices(ReaderPtr, int32_t index) override {
        note("loadAndInsertPattern " + std::to_string(index));
    }
    void notifyUserPatternIndices2(ReaderPtr, int32_t index) override {
        note("replacePattern " + std::to_string(index));
    }
    void notifyUserValue(ReaderPtr) override { note("load"); }
    bool applyElongationToCurrentPattern() override {
        note("applyElongation");
        return elongation;
    }
    void getUserPatternInfo(int32_t index) override { note("removePattern " + std::to_string(index)); }
    // Logs the target and reports success without moving: pattern, segment and action keep the
    // values the test gave them.
    bool selectPosition(int32_t p, int32_t s, int32_t a, bool) override {
        note("selectPosition " + std::to_string(p) + " " + std::to_string(s) + " " + std::to_string(a));
        return true;
    }
    void getCombinationSupplierValue2() override { note("rewindToStart"); }
    void setCombinationSupplierValue(WriterPtr) override { note("saveCombination"); }
    void getCombinationSupplierValue3() override { note("saveStitchSettings"); }
    // Shares record() with setControlLinkValue but has no temporary flag to pass on, so its
    // entries carry temp false.
    bool setControlInputValue(ParameterPtr parameter, const USPI::CUspElementPosition* position, bool, bool,
                              bool) override {
        record(parameter, position, false);
        return linkAccepted;
    }
    bool setControlLinkValue(ParameterPtr parameter, const USPI::CUspElementPosition* position, bool, bool, bool,
                             bool temp) override {
        record(parameter, position, temp);
        return linkAccepted;
    }
    void startCombinationSupplier() override { note("startCombinationSupplier"); }

    // What findPrecedingPatternType answers.
    int32_t groupStart = 0;

private:
    // The prefix keeps processor calls apart from controller calls in a shared list. The same call
    // thus reads "usp load" with a sink and "load" without one.
    void note(const std::string& call) {
        if (sink != nullptr)
            sink->push_back("usp " + call);
        else
            log.push_back(call);
    }
    // Turns the parameter into text at the time of the call, so later changes to the same object
    // do not alter the entry. A null parameter leaves no entry, though the setter still returns
    // linkAccepted.
    void record(const ParameterPtr& parameter, const USPI::CUspElementPosition* position, bool temp) {
        if (parameter.isNull()) return;
        writes.push_back({parameter->getId(), text(parameter), position != nullptr ? position->pattern : -1, temp,
                          text(parameter->getMinValue()), text(parameter->getMaxValue())});
    }
};

// Logs requests in the order they arrive and answers queries from its fields. The getters and
// state queries further down leave no line in the log, so an expected list does not have to name
// them.
class StitchPartsController : public NullSewingController {
public:
    // Empties the vector in place, so a processor whose sink points at log keeps writing to the
    // right object afterwards.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    bool applyTieUpStitchTarget() override {
        log.push_back("applyTieUpStitchTarget");
        return tieUp;
    }
    void confirmReadyForStart(int32_t value) override {
        log.push_back("confirmReadyForStart " + std::to_string(value));
    }
    bool notifyMachineStarted() override {
        log.push_back("notifyMachineStarted");
        return true;
    }
    bool initCombination(int32_t pattern) override {
        log.push_back("initCombination " + std::to_string(pattern));
        return true;
    }
    void forceProcessTrigger() override { log.push_back("forceProcessTrigger"); }
    void switchToRegularGenerator(bool remember) override {
        log.push_back(std::string("switchToRegularGenerator ") + (remember ? "true" : "false"));
    }
    bool switchToPreviousGenerator() override {
        log.push_back("switchToPreviousGenerator");
        return true;
    }
    void releaseDedicatedTieUpStitches(int32_t count) override {
        log.push_back("releaseDedicatedTieUpStitches " + std::to_string(count));
    }
    // The argument is left out of the line, as in several methods below, so a test can check that
    // the call came but not with which value.
    void publishElementPointerIndex(bool) override { log.push_back("publishElementPointerIndex"); }
    void setDefaultAxisValue(bool blocked) override {
        log.push_back(std::string("setDefaultAxisValue ") + (blocked ? "true" : "false"));
    }
    void updateThreadTension() override { log.push_back("updateThreadTension"); }
    void getHistoryCommandCount(int32_t pattern) override {
        log.push_back("getHistoryCommandCount " + std::to_string(pattern));
    }
    // Adds the id and the value as text, for example "sendParameterChanged 327 2".
    void sendParameterChanged(ParameterPtr parameter) override {
        log.push_back("sendParameterChanged " + std::to_string(parameter->getId()) + " " +
                      StitchPartsProcessor::text(parameter));
    }
    void setNeedleBarRangeCorrectionActive(bool active) override {
        log.push_back(std::string("setNeedleBarRangeCorrectionActive ") + (active ? "true" : "false"));
    }
    void setRestrictedRangeX(ParameterPtr, bool) override { log.push_back("setRestrictedRangeX"); }
    bool recalculateRestrictedRange(bool) override {
        log.push_back("recalculateRestrictedRange");
        return true;
    }
    void setRecalculateMaxDifferenceCoords(bool) override { log.push_back("setRecalculateMaxDifferenceCoords"); }
    void setNeedleBarClutchEngaged(bool engaged) override {
        log.push_back(std::string("setNeedleBarClutchEngaged ") + (engaged ? "true" : "false"));
    }
    void setConditionItemState(bool fulfilled) override {
        log.push_back(std::string("setConditionItemState ") + (fulfilled ? "true" : "false"));
    }
    void notifyMultiPatternOffset(double) override { log.push_back("notifyMultiPatternOffset"); }
    void enterMultiPatternMove() override { log.push_back("enterMultiPatternMove"); }
    void exitMultiPatternMove() override { log.push_back("exitMultiPatternMove"); }

    bool isMachineRunning() override { return running; }
    bool isSnapShotEnabled() override { return snapShotEnabled; }
    bool isMultiPatternMoveActive() override { return multiPatternMove; }
    bool isLengthControlModeActive() override { return lengthControlMode; }
    SWC::CStitchManager* getItsCStitchManager() override { return stitchManager; }
    SWC::CSwcCombinationStarter* getItsCSwcCombinationStarter() override { return starter; }
    SWC::CSwcConfiguration* getItsCSwcConfiguration() override { return configuration; }
    USPI::IUniversalSewingProcessor* getItsIUniversalSewingProcessor() override { return processor; }

    std::vector<std::string> log;
    bool tieUp = false;
    bool running = false;
    // On by default, unlike the other flags, so snapshots are enabled without further setup.
    bool snapShotEnabled = true;
    bool multiPatternMove = false;
    bool lengthControlMode = false;
    // The four pointers are borrowed: nothing here deletes them, so the test keeps the objects
    // alive or sets the pointer back to null before they go.
    SWC::CStitchManager* stitchManager = nullptr;
    SWC::CSwcCombinationStarter* starter = nullptr;
    SWC::CSwcConfiguration* configuration = nullptr;
    USPI::IUniversalSewingProcessor* processor = nullptr;
};

}  // namespace swc_tests
