#pragma once
// The single entry into the stitch command generator: combinations, their
// parameters, stitch generators and every stitch pulled by the stitch
// execution. Operations stand in slot order.
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "uspi/cuspelementposition.h"
#include "uspi/iuspduallayeredcommand.h"

namespace MSBI {
class CSewCombinationStitches;
}

namespace USPI {

class IUniversalSewingProcessorParameterObserver;
class IUniversalSewingProcessorUserCB;

class IUniversalSewingProcessor {
public:
    using CommandPtr = RcDualLayeredCommandPtr;
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;
    using ReaderPtr = MMU::CRcPtr<SDDI::CDeviceCatalogReader>;
    using WriterPtr = MMU::CRcPtr<SDDI::CDeviceCatalogWriter>;

    virtual ~IUniversalSewingProcessor() = default;
    virtual bool notifyRegularSupplierReady() = 0;
    virtual bool getTieUpStitchTarget(double& x, double& y) = 0;
    virtual void refreshRegularCommandList() = 0;
    virtual void clearParameterLayer(int32_t layer, bool currentPatternOnly) = 0;
    virtual void clearParameterLayer2(int32_t layer, int32_t parameterId) = 0;
    virtual bool connectStitches(ParameterPtr move) = 0;
    virtual void notifyUserCombinationChanged() = 0;
    virtual bool getUserCombinationInfo() = 0;
    virtual CommandPtr toggleDualLayeredCommandDirection(CommandPtr command) = 0;
    virtual CommandPtr toggleDualLayeredCommandKind(CommandPtr command) = 0;
    virtual CommandPtr toggleDualLayeredCommandKind2(CommandPtr command) = 0;
    virtual CommandPtr toggleDualLayeredCommandKind3(CommandPtr command) = 0;
    virtual ParameterPtr getControlInputParameter(int32_t parameterId, int32_t pattern, int32_t segment,
                                                  int32_t action) = 0;
    virtual void getElementDescription(std::string& text, int32_t pattern, int32_t segment, int32_t action) = 0;
    // The object id of the current combination.
    virtual uint16_t getPatternCount() = 0;
    virtual void getDesignSize(int32_t& first, int32_t& second, bool flag) = 0;
    virtual bool getCombinationTitle(std::string& title) = 0;
    virtual void setOnCurrentPattern(std::string& title) = 0;
    virtual void getIteratorPosition(int32_t& pattern, int32_t& segment, int32_t& action) = 0;
    virtual void setCurrentElementValue(double& value) = 0;
    virtual void setOnCurrentSegment(std::string& title) = 0;
    virtual ParameterPtr getProcessorControlInput(int32_t parameterId) = 0;
    virtual bool getCombinationExtents(float& o1, float& o2, float& o3, float& o4, float& o5, float& o6, float& o7,
                                       float& o8, float& o9, float& o10, float& o11, float& o12) = 0;
    virtual CommandPtr createUspDualLayeredCommand(int32_t kind, double absoluteX, double relativeX, double ffy,
                                                   double ffx) = 0;
    virtual CommandPtr getNextUspDualLayeredCommand(CommandPtr current) = 0;
    virtual void getSecuringData(int32_t& patterns, int32_t& segments, int32_t& actions) = 0;
    virtual bool findPrecedingPatternType(int32_t& firstPattern, int32_t& lastPattern, int32_t& lastIndex) = 0;
    virtual bool getCombinationDescription(std::string& text) = 0;
    virtual ParameterPtr getElementProperty(int32_t pattern, int32_t segment, int32_t action, int32_t parameterId) = 0;
    virtual ParameterPtr getStateOutputParameter(int32_t parameterId, int32_t pattern, int32_t segment,
                                                 int32_t action) = 0;
    virtual bool getCommandList(CommandPtr& first, CommandPtr& second, bool flag, CommandPtr current,
                                int32_t parameterId, bool flag2) = 0;
    virtual bool getVisualStitchSnapshot(int32_t pattern, int32_t segment, MSBI::CSewCombinationStitches* snapshot,
                                         const std::vector<double>* allowedRangesX, bool* inRange, int32_t,
                                         int32_t) = 0;
    virtual void selectSecuringStrategy(int32_t parameterId) = 0;
    virtual bool hasLengthMeasuringMode(int32_t pattern) = 0;
    virtual bool hasCombinationOrientation(bool currentPatternOnly) = 0;
    virtual void setSecuringStitchMode(ParameterPtr mode) = 0;
    virtual void getRegularSupplierValue() = 0;
    virtual bool getCommandIterator() = 0;
    virtual bool isCombinationEmpty() = 0;
    virtual bool getCurrentPosition(int32_t& pattern, int32_t& segment, int32_t& action) = 0;
    virtual bool getRegularSupplierStrategyValue() = 0;
    virtual bool isCombinationLoaded() = 0;
    virtual bool hasPositiveOrientation() = 0;
    virtual bool isCombinationSewable() = 0;
    virtual void notifyUserPatternIndices(ReaderPtr reader, int32_t patternIndex) = 0;
    virtual void notifyUserPatternIndices2(ReaderPtr reader, int32_t patternIndex) = 0;
    // Loads the combination the reader holds.
    virtual void notifyUserValue(ReaderPtr reader) = 0;
    virtual void getHistoryCommandCount(int32_t patternIndex, bool rebuild) = 0;
    virtual bool isSecuringStitchesActive() = 0;
    virtual bool overrideSecuringStitchDataForFunctionChainFootControllerBackKick() = 0;
    virtual bool overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() = 0;
    virtual bool isTemporaryBreakActive() = 0;
    virtual bool applyElongationToCurrentPattern() = 0;
    virtual bool process(bool flag) = 0;
    virtual bool restartRegularSupplier() = 0;
    virtual void registerControlInputKey(IUniversalSewingProcessorParameterObserver* observer) = 0;
    virtual void registerStateOutputKey(IUniversalSewingProcessorParameterObserver* observer) = 0;
    virtual void registerUserCallback(IUniversalSewingProcessorUserCB* callback) = 0;
    virtual void notifySecuringStitchModeChanged(CommandPtr current, CommandPtr restart, ParameterPtr parameter) = 0;
    virtual void notifyParameter(int32_t, int32_t, int32_t) = 0;
    virtual void prepareSecuringStitchesOnThreadCut(CommandPtr current) = 0;
    virtual void insertTieUpStitches(int32_t value, CommandPtr command) = 0;
    virtual void refreshCurrentPattern() = 0;
    virtual void getUserPatternInfo(int32_t patternIndex) = 0;
    virtual void reset() = 0;
    virtual void setStitchDataSource(int32_t appScope) = 0;
    virtual bool selectPosition(int32_t pattern, int32_t segment, int32_t action, bool flag) = 0;
    virtual void getCombinationSupplierValue2() = 0;
    // Saves the loaded combination through the writer.
    virtual void setCombinationSupplierValue(WriterPtr writer) = 0;
    virtual bool saveCombinationAsExp(bool useDedicatedName) = 0;
    virtual void saveSettings() = 0;
    virtual void getCombinationSupplierValue3() = 0;
    virtual bool setControlInputValue(ParameterPtr parameter, const CUspElementPosition* position, bool, bool,
                                      bool) = 0;
    virtual bool setControlLinkValue(ParameterPtr parameter, const CUspElementPosition* position, bool, bool, bool,
                                     bool) = 0;
    virtual void setGlobalProcessingFlag(bool flag) = 0;
    virtual void setRegularSupplierValue(int32_t maxHistorySize) = 0;
    virtual void setCombinationAndReset(bool flag) = 0;
    virtual void setUserCB() = 0;
    virtual void setPatternValue(int32_t pattern, int32_t segment) = 0;
    virtual bool startAddOnCommand(CommandPtr command) = 0;
    virtual void startCombinationSupplier() = 0;
    virtual void unregisterControlInputKey(IUniversalSewingProcessorParameterObserver* observer) = 0;
    virtual void unregisterStateOutputKey(IUniversalSewingProcessorParameterObserver* observer) = 0;
    virtual void unregisterUserCallback(IUniversalSewingProcessorUserCB* callback) = 0;
    virtual int32_t startGeneratorWithSpeed(float value, int32_t patternIndex, int32_t segmentIndex) = 0;
    virtual bool switchToPreviousGenerator() = 0;
    virtual void switchToRegularGenerator(bool remember) = 0;
    virtual void switchToAddOnGenerator() = 0;
    virtual void switchToTieUpGenerator(CommandPtr command) = 0;
};

}  // namespace USPI
