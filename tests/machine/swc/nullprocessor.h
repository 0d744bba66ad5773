#pragma once
// A pattern processor that does nothing: test doubles override only what
// they answer or record.
#include <string>
#include <vector>

#include "uspi/iuniversalsewingprocessor.h"
#include "uspi/iuniversalsewingprocessorparameterobserver.h"
#include "uspi/iuniversalsewingprocessorusercb.h"

namespace swc_tests {

// The override on each method ties it to the interface: if a signature changes there, the build
// fails here instead of leaving a method that quietly no longer overrides. The names ParameterPtr,
// CommandPtr, ReaderPtr and WriterPtr are not declared in this header and come in with the
// interface.
class NullProcessor : public USPI::IUniversalSewingProcessor {
public:
    bool notifyRegularSupplierReady() override { return false; }
    // False goes together with two untouched references. A caller must check the result before
    // using them, and should initialise them if it does not.
    bool getTieUpStitchTarget(double&, double&) override { return false; }
    void refreshRegularCommandList() override {}
    void clearParameterLayer(int32_t, bool) override {}
    void clearParameterLayer2(int32_t, int32_t) override {}
    bool connectStitches(ParameterPtr) override { return false; }
    void notifyUserCombinationChanged() override {}
    bool getUserCombinationInfo() override { return false; }
    // An empty command rather than the one passed in, so code that continues with the result has
    // to cope with having no command.
    CommandPtr toggleDualLayeredCommandDirection(CommandPtr) override { return {}; }
    CommandPtr toggleDualLayeredCommandKind(CommandPtr) override { return {}; }
    CommandPtr toggleDualLayeredCommandKind2(CommandPtr) override { return {}; }
    CommandPtr toggleDualLayeredCommandKind3(CommandPtr) override { return {}; }
    // The empty pointer means that there is no such input, whatever the id. A double that needs
    // one replaces this and still returns an empty pointer for the ids it does not know.
    ParameterPtr getControlInputParameter(int32_t, int32_t, int32_t, int32_t) override { return {}; }
    void getElementDescription(std::string&, int32_t, int32_t, int32_t) override {}
    uint16_t getPatternCount() override { return 0; }
    // Returns nothing to signal that the sizes were not set, so a test whose code reads them must
    // override this or rely on the values it passed in.
    void getDesignSize(int32_t&, int32_t&, bool) override {}
    bool getCombinationTitle(std::string&) override { return false; }
    void setOnCurrentPattern(std::string&) override {}
    void getIteratorPosition(int32_t&, int32_t&, int32_t&) override {}
    void setCurrentElementValue(double&) override {}
    void setOnCurrentSegment(std::string&) override {}
    ParameterPtr getProcessorControlInput(int32_t) override { return {}; }
    // None of the extents is written. False is the only sign of that, so the values must not be
    // used after it.
    bool getCombinationExtents(float&, float&, float&, float&, float&, float&, float&, float&, float&, float&, float&,
                               float&) override {
        return false;
    }
    CommandPtr createUspDualLayeredCommand(int32_t, double, double, double, double) override { return {}; }
    CommandPtr getNextUspDualLayeredCommand(CommandPtr) override { return {}; }
    void getSecuringData(int32_t&, int32_t&, int32_t&) override {}
    bool findPrecedingPatternType(int32_t&, int32_t&, int32_t&) override { return false; }
    bool getCombinationDescription(std::string&) override { return false; }
    ParameterPtr getElementProperty(int32_t, int32_t, int32_t, int32_t) override { return {}; }
    ParameterPtr getStateOutputParameter(int32_t, int32_t, int32_t, int32_t) override { return {}; }
    // Both command references keep what the caller had in them; they are not cleared. An old
    // command may still be there after the call returns false.
    bool getCommandList(CommandPtr&, CommandPtr&, bool, CommandPtr, int32_t, bool) override { return false; }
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
    // The status answers are plain defaults and do not describe one consistent combination: this
    // one says not empty, while the pattern count is zero and isCombinationLoaded is false. A test
    // that depends on several of them should override them together.
    bool isCombinationEmpty() override { return false; }
    bool getCurrentPosition(int32_t&, int32_t&, int32_t&) override { return false; }
    bool getRegularSupplierStrategyValue() override { return false; }
    bool isCombinationLoaded() override { return false; }
    bool hasPositiveOrientation() override { return false; }
    bool isCombinationSewable() override { return false; }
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
    // The observer is dropped, so it will never be notified through this class. For the same
    // reason the unregister methods accept any pointer, including one that was never registered.
    void registerControlInputKey(USPI::IUniversalSewingProcessorParameterObserver*) override {}
    void registerStateOutputKey(USPI::IUniversalSewingProcessorParameterObserver*) override {}
    void registerUserCallback(USPI::IUniversalSewingProcessorUserCB*) override {}
    void notifySecuringStitchModeChanged(CommandPtr, CommandPtr, ParameterPtr) override {}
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
    // False reports that the value was not taken. A double that plays a working processor should
    // return true as well as record the call.
    bool setControlLinkValue(ParameterPtr, const USPI::CUspElementPosition*, bool, bool, bool, bool) override {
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
    // Zero regardless of the requested speed. A test that needs another result from starting the
    // generator has to supply it in its own override.
    int32_t startGeneratorWithSpeed(float, int32_t, int32_t) override { return 0; }
    bool switchToPreviousGenerator() override { return false; }
    void switchToRegularGenerator(bool) override {}
    void switchToAddOnGenerator() override {}
    void switchToTieUpGenerator(CommandPtr) override {}
};

}  // namespace swc_tests
