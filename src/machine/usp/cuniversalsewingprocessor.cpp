#include "usp/cuniversalsewingprocessor.h"

#include "fatal/assertionfailed.h"
#include "usp/cuniversalsewingprocessorcb.h"
#include "usp/cuspduallayeredcommand.h"
#include "usp/iuspcommandsupplier.h"
#include "usp/iuspprocessor.h"
#include "usp/iuspstitchmanager.h"
#include "usp/uspengine.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

using USPI::IUspDualLayeredCommand;
using CommandPtr = USPI::IUniversalSewingProcessor::CommandPtr;
using ParameterPtr = USPI::IUniversalSewingProcessor::ParameterPtr;

bool allNegative(int32_t pattern, int32_t segment, int32_t action) { return pattern < 0 && segment < 0 && action < 0; }

// The wider flip: the direction of a relative or absolute command, with its values.
void flipDirection(IUspDualLayeredCommand& command) {
    switch (command.getType()) {
        case IUspDualLayeredCommand::eSewDualLayeredAbsoluteCoord:
            command.setFabricFeedY(-command.getFabricFeedY());
            command.setType(IUspDualLayeredCommand::eSewDualLayeredRelativeCoord);
            break;
        case IUspDualLayeredCommand::eSewDualLayeredRelativeCoord: {
            const double x = -command.getAbsoluteX();
            command.setAbsoluteX(x);
            command.setXRelative(2.0 * x);
            command.setType(IUspDualLayeredCommand::eSewDualLayeredAbsoluteCoord);
            break;
        }
        default:
            command.setAbsoluteX(3.0).setXRelative(6.0).setFabricFeedY(2.0);
            command.setType(IUspDualLayeredCommand::eSewDualLayeredRelativeCoord);
            break;
    }
}

// The kind flip: alternates between the absolute and the relative kind.
void flipKind(IUspDualLayeredCommand& command) {
    switch (command.getType()) {
        case IUspDualLayeredCommand::eSewDualLayeredAbsoluteCoord:
            command.setFabricFeedY(2.0);
            command.setType(IUspDualLayeredCommand::eSewDualLayeredRelativeCoord);
            break;
        case IUspDualLayeredCommand::eSewDualLayeredRelativeCoord:
            command.setAbsoluteX(3.0).setXRelative(6.0);
            command.setType(IUspDualLayeredCommand::eSewDualLayeredAbsoluteCoord);
            break;
        default:
            command.setAbsoluteX(3.0).setXRelative(6.0).setFabricFeedY(2.0);
            command.setType(IUspDualLayeredCommand::eSewDualLayeredAbsoluteCoord);
            break;
    }
}

}  // namespace

CUniversalSewingProcessor::CUniversalSewingProcessor(CUniversalSewingProcessorCB* holder) {
    TQX_CHECK(holder != nullptr);
    itsCUniversalSewingProcessorCB = holder;
    itsIUspProcessor = USP::getUspProcessor();
    itsIUspStitchManager = getUspStitchManager(holder);
    itsIUspCommandSupplier = getUspCommandSupplier(holder);
}

CUniversalSewingProcessor::~CUniversalSewingProcessor() {
    deleteUspProcessor();
    deleteUspStitchManager();
    deleteUspCommandSupplier();
}

bool CUniversalSewingProcessor::notifyRegularSupplierReady() { return itsIUspCommandSupplier->advanceToNextPattern(); }

bool CUniversalSewingProcessor::getTieUpStitchTarget(double& x, double& y) {
    return itsIUspCommandSupplier->cancelTieUpStitches(x, y);
}

void CUniversalSewingProcessor::refreshRegularCommandList() { itsIUspCommandSupplier->checkRegularCommandList(); }

void CUniversalSewingProcessor::clearParameterLayer(int32_t layer, bool currentPatternOnly) {
    itsIUspStitchManager->clearParameterLayer(layer, currentPatternOnly);
}

void CUniversalSewingProcessor::clearParameterLayer2(int32_t layer, int32_t parameterId) {
    itsIUspStitchManager->clearParameterLayerForCurrentPattern(layer, parameterId);
}

bool CUniversalSewingProcessor::connectStitches(ParameterPtr move) {
    return itsIUspStitchManager->applyConnectingStitches(move);
}

void CUniversalSewingProcessor::notifyUserCombinationChanged() { itsIUspStitchManager->enterCombiMode(); }

bool CUniversalSewingProcessor::getUserCombinationInfo() { return itsIUspStitchManager->enterSingleMode(); }

CommandPtr CUniversalSewingProcessor::toggleDualLayeredCommandDirection(CommandPtr command) {
    if (!command.isNull()) flipDirection(*command);
    return CommandPtr();
}

CommandPtr CUniversalSewingProcessor::toggleDualLayeredCommandKind(CommandPtr command) {
    if (!command.isNull()) flipKind(*command);
    return CommandPtr();
}

CommandPtr CUniversalSewingProcessor::toggleDualLayeredCommandKind2(CommandPtr command) {
    if (!command.isNull()) flipKind(*command);
    return CommandPtr();
}

CommandPtr CUniversalSewingProcessor::toggleDualLayeredCommandKind3(CommandPtr command) {
    if (!command.isNull()) flipKind(*command);
    return CommandPtr();
}

ParameterPtr CUniversalSewingProcessor::getControlInputParameter(int32_t parameterId, int32_t pattern, int32_t segment,
                                                                 int32_t action) {
    if (allNegative(pattern, segment, action)) return itsIUspProcessor->getControlInput(parameterId);
    return itsIUspProcessor->getControlInput(parameterId, pattern, segment, action);
}

void CUniversalSewingProcessor::getElementDescription(std::string& text, int32_t pattern, int32_t segment,
                                                      int32_t action) {
    itsIUspProcessor->getElementDescription(text, pattern, segment, action);
}

uint16_t CUniversalSewingProcessor::getPatternCount() { return itsIUspStitchManager->getCombinationObjectId(); }

void CUniversalSewingProcessor::getDesignSize(int32_t& first, int32_t& second, bool flag) {
    itsIUspProcessor->getElementSize(first, second, flag);
}

bool CUniversalSewingProcessor::getCombinationTitle(std::string& title) {
    return itsIUspProcessor->getElementTitle(title);
}

void CUniversalSewingProcessor::setOnCurrentPattern(std::string& title) {
    itsIUspProcessor->getIteratorPatternTitle(title);
}

void CUniversalSewingProcessor::getIteratorPosition(int32_t& pattern, int32_t& segment, int32_t& action) {
    itsIUspProcessor->getIteratorPosition(pattern, segment, action);
}

void CUniversalSewingProcessor::setCurrentElementValue(double& value) {
    itsIUspProcessor->getIteratorScaledExtendY(value);
}

void CUniversalSewingProcessor::setOnCurrentSegment(std::string& title) {
    itsIUspProcessor->getIteratorSegmentTitle(title);
}

ParameterPtr CUniversalSewingProcessor::getProcessorControlInput(int32_t parameterId) {
    return itsIUspProcessor->getProcessorControlInput(parameterId);
}

bool CUniversalSewingProcessor::getCombinationExtents(float& o1, float& o2, float& o3, float& o4, float& o5, float& o6,
                                                      float& o7, float& o8, float& o9, float& o10, float& o11,
                                                      float& o12) {
    return itsIUspProcessor->getRangeOfCoordinates(o1, o2, o3, o4, o5, o6, o7, o8, o9, o10, o11, o12);
}

CommandPtr CUniversalSewingProcessor::createUspDualLayeredCommand(int32_t kind, double absoluteX, double relativeX,
                                                                  double ffy, double ffx) {
    return CUspDualLayeredCommand::create(kind, absoluteX, relativeX, ffy, ffx, 0.0, false);
}

CommandPtr CUniversalSewingProcessor::getNextUspDualLayeredCommand(CommandPtr current) {
    if (itsIUspCommandSupplier == nullptr) {
        trace(TCSI::TL_WARNING, TCSI::TC_MASTER,
              "CUniversalSewingProcessor::getNextUspDualLayeredCommand()   itsIUspCommandSupplier = 0");
        return CommandPtr();
    }
    CommandPtr next = itsIUspCommandSupplier->getNextUspDualLayeredCommand(current);
    if (next.isNull()) next = createUspDualLayeredCommand(IUspDualLayeredCommand::eSewDualLayered, 0.0, 0.0, 0.0, 0.0);
    return next;
}

void CUniversalSewingProcessor::getSecuringData(int32_t& patterns, int32_t& segments, int32_t& actions) {
    itsIUspProcessor->getSizeAtPosition(patterns, segments, actions);
}

bool CUniversalSewingProcessor::findPrecedingPatternType(int32_t& firstPattern, int32_t& lastPattern,
                                                         int32_t& lastIndex) {
    const bool first = itsIUspProcessor->getLastSeparatorIndex(firstPattern);
    const bool last = itsIUspProcessor->getNextSeparatorIndex(lastPattern);
    const bool upper = itsIUspProcessor->getUpperPatternIndex(lastIndex);
    return first && last && upper;
}

bool CUniversalSewingProcessor::getCombinationDescription(std::string& text) {
    return itsIUspProcessor->getSuggestedPresserFoot(text);
}

ParameterPtr CUniversalSewingProcessor::getElementProperty(int32_t pattern, int32_t segment, int32_t action,
                                                           int32_t parameterId) {
    return itsIUspProcessor->getTreeElementProperty(pattern, segment, action, parameterId);
}

ParameterPtr CUniversalSewingProcessor::getStateOutputParameter(int32_t parameterId, int32_t pattern, int32_t segment,
                                                                int32_t action) {
    if (allNegative(pattern, segment, action)) return itsIUspProcessor->getUpdatedStateOutput(parameterId);
    return itsIUspProcessor->getUpdatedStateOutput(parameterId, pattern, segment, action);
}

bool CUniversalSewingProcessor::getCommandList(CommandPtr& first, CommandPtr& second, bool flag, CommandPtr current,
                                               int32_t parameterId, bool flag2) {
    return itsIUspCommandSupplier->getUpdatedCommands(first, second, flag, current, parameterId, flag2);
}

bool CUniversalSewingProcessor::getVisualStitchSnapshot(int32_t pattern, int32_t segment,
                                                        MSBI::CSewCombinationStitches* snapshot,
                                                        const std::vector<double>* allowedRangesX, bool* inRange,
                                                        int32_t a6, int32_t a7) {
    return itsIUspProcessor->getVisualStitchSnapshot(pattern, segment, snapshot, allowedRangesX, inRange, a6, a7);
}

void CUniversalSewingProcessor::selectSecuringStrategy(int32_t parameterId) {
    itsIUspCommandSupplier->handleBackSteppingMode(parameterId);
}

bool CUniversalSewingProcessor::hasLengthMeasuringMode(int32_t pattern) {
    return itsIUspProcessor->hasLengthMeasuringMode(pattern);
}

bool CUniversalSewingProcessor::hasCombinationOrientation(bool currentPatternOnly) {
    return itsIUspProcessor->hasOrientation(currentPatternOnly);
}

void CUniversalSewingProcessor::setSecuringStitchMode(ParameterPtr mode) {
    itsIUspCommandSupplier->initSecuringStitchMode(mode);
}

void CUniversalSewingProcessor::getRegularSupplierValue() { itsIUspCommandSupplier->invalidateRegularHistory(); }

bool CUniversalSewingProcessor::getCommandIterator() { return itsIUspProcessor->isAtSecondActionOfFirstSegment(); }

bool CUniversalSewingProcessor::isCombinationEmpty() { return itsIUspStitchManager->isCombinationEmpty(); }

bool CUniversalSewingProcessor::getCurrentPosition(int32_t& pattern, int32_t& segment, int32_t& action) {
    return itsIUspProcessor->isCurrentPositionValid(pattern, segment, action);
}

bool CUniversalSewingProcessor::getRegularSupplierStrategyValue() { return itsIUspCommandSupplier->isMoveInHistory(); }

bool CUniversalSewingProcessor::isCombinationLoaded() { return itsIUspProcessor->isProcessed(); }

bool CUniversalSewingProcessor::hasPositiveOrientation() { return itsIUspProcessor->isSidewayMotion(); }

bool CUniversalSewingProcessor::isCombinationSewable() { return itsIUspProcessor->isStitchModified(); }

void CUniversalSewingProcessor::notifyUserPatternIndices(ReaderPtr reader, int32_t patternIndex) {
    itsIUspStitchManager->loadAndInsertPattern(reader, patternIndex);
}

void CUniversalSewingProcessor::notifyUserPatternIndices2(ReaderPtr reader, int32_t patternIndex) {
    itsIUspStitchManager->modifyPattern(reader, patternIndex);
}

void CUniversalSewingProcessor::notifyUserValue(ReaderPtr reader) { itsIUspStitchManager->newCombination(reader); }

void CUniversalSewingProcessor::getHistoryCommandCount(int32_t patternIndex, bool rebuild) {
    itsIUspCommandSupplier->prepareRegularSewing(patternIndex, rebuild);
}

bool CUniversalSewingProcessor::isSecuringStitchesActive() { return itsIUspStitchManager->onSecuringStitchesActive(); }

bool CUniversalSewingProcessor::overrideSecuringStitchDataForFunctionChainFootControllerBackKick() {
    return itsIUspStitchManager->overrideSecuringStitchDataForFunctionChainFootControllerBackKick();
}

bool CUniversalSewingProcessor::overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd() {
    return itsIUspStitchManager->overrideSecuringStitchDataForFunctionChainPatternTemporaryBreakAtEnd();
}

bool CUniversalSewingProcessor::isTemporaryBreakActive() { return itsIUspStitchManager->patternTemporaryBreakActive(); }

bool CUniversalSewingProcessor::applyElongationToCurrentPattern() { return itsIUspStitchManager->performElongation(); }

bool CUniversalSewingProcessor::process(bool flag) { return itsIUspProcessor->process(flag); }

bool CUniversalSewingProcessor::restartRegularSupplier() { return itsIUspCommandSupplier->rebuildCommandList(); }

void CUniversalSewingProcessor::registerControlInputKey(USPI::IUniversalSewingProcessorParameterObserver* observer) {
    itsIUspProcessor->addControlInputObserver(observer);
}

void CUniversalSewingProcessor::registerStateOutputKey(USPI::IUniversalSewingProcessorParameterObserver* observer) {
    itsIUspProcessor->addStateOutputObserver(observer);
}

void CUniversalSewingProcessor::registerUserCallback(USPI::IUniversalSewingProcessorUserCB* callback) {
    itsCUniversalSewingProcessorCB->attachUserCB(callback);
}

void CUniversalSewingProcessor::notifySecuringStitchModeChanged(CommandPtr current, CommandPtr restart,
                                                                ParameterPtr parameter) {
    itsIUspCommandSupplier->relayParameterChange(current, restart, parameter);
}

void CUniversalSewingProcessor::notifyParameter(int32_t a, int32_t b, int32_t c) {
    itsIUspCommandSupplier->relayParameterNotification(a, b, c);
}

void CUniversalSewingProcessor::prepareSecuringStitchesOnThreadCut(CommandPtr current) {
    itsIUspCommandSupplier->remakeSecuringStitchesOnThreadCut(current);
}

void CUniversalSewingProcessor::insertTieUpStitches(int32_t value, CommandPtr command) {
    itsIUspCommandSupplier->remakeTieUpStitches(value, command);
}

void CUniversalSewingProcessor::refreshCurrentPattern() { itsIUspStitchManager->remountCurrentPattern(); }

void CUniversalSewingProcessor::getUserPatternInfo(int32_t patternIndex) {
    itsIUspStitchManager->removePattern(patternIndex);
}

void CUniversalSewingProcessor::reset() { itsIUspProcessor->reset(); }

void CUniversalSewingProcessor::setStitchDataSource(int32_t appScope) {
    itsIUspStitchManager->resetToFactory(appScope);
}

bool CUniversalSewingProcessor::selectPosition(int32_t pattern, int32_t segment, int32_t action, bool flag) {
    return itsIUspProcessor->rewind(pattern, segment, action, flag);
}

void CUniversalSewingProcessor::getCombinationSupplierValue2() { itsIUspStitchManager->rollToNextPattern(); }

void CUniversalSewingProcessor::setCombinationSupplierValue(WriterPtr writer) {
    itsIUspStitchManager->saveCombination(writer);
}

bool CUniversalSewingProcessor::saveCombinationAsExp(bool useDedicatedName) {
    return itsIUspStitchManager->saveCombinationAsExp(useDedicatedName);
}

void CUniversalSewingProcessor::saveSettings() { itsIUspStitchManager->saveCurrentState(); }

void CUniversalSewingProcessor::getCombinationSupplierValue3() { itsIUspStitchManager->saveSettings(); }

bool CUniversalSewingProcessor::setControlInputValue(ParameterPtr parameter, const USPI::CUspElementPosition* position,
                                                     bool a, bool b, bool c) {
    if (position == nullptr || position->isUnset()) return itsIUspProcessor->setControlInputRange(parameter, a, b, c);
    return itsIUspProcessor->setControlInputRange(parameter, position->pattern, position->segment, position->action, a,
                                                  b, c);
}

bool CUniversalSewingProcessor::setControlLinkValue(ParameterPtr parameter, const USPI::CUspElementPosition* position,
                                                    bool a, bool b, bool c, bool d) {
    if (position == nullptr || position->isUnset()) return itsIUspProcessor->setControlLinkValue(parameter, a, b, c, d);
    return itsIUspProcessor->setControlLinkValue(parameter, position->pattern, position->segment, position->action, a,
                                                 b, c, d);
}

void CUniversalSewingProcessor::setGlobalProcessingFlag(bool flag) { itsIUspProcessor->setGlobalProcessingFlag(flag); }

void CUniversalSewingProcessor::setRegularSupplierValue(int32_t maxHistorySize) {
    itsIUspCommandSupplier->setMaxHistorySize(maxHistorySize);
}

void CUniversalSewingProcessor::setCombinationAndReset(bool flag) { itsIUspProcessor->setUp(flag); }

void CUniversalSewingProcessor::setUserCB() {}

void CUniversalSewingProcessor::setPatternValue(int32_t pattern, int32_t segment) {
    itsIUspProcessor->setupSegment(pattern, segment);
}

bool CUniversalSewingProcessor::startAddOnCommand(CommandPtr command) {
    return itsIUspCommandSupplier->startAddOnCommand(command);
}

void CUniversalSewingProcessor::startCombinationSupplier() { itsIUspStitchManager->startCombinationSupplier(); }

void CUniversalSewingProcessor::unregisterControlInputKey(USPI::IUniversalSewingProcessorParameterObserver* observer) {
    itsIUspProcessor->removeControlInputObserver(observer);
}

void CUniversalSewingProcessor::unregisterStateOutputKey(USPI::IUniversalSewingProcessorParameterObserver* observer) {
    itsIUspProcessor->removeStateOutputObserver(observer);
}

void CUniversalSewingProcessor::unregisterUserCallback(USPI::IUniversalSewingProcessorUserCB*) {
    itsCUniversalSewingProcessorCB->detachUserCB();
}

int32_t CUniversalSewingProcessor::startGeneratorWithSpeed(float value, int32_t patternIndex, int32_t segmentIndex) {
    return itsIUspCommandSupplier->updateGenerator(value, patternIndex, segmentIndex);
}

bool CUniversalSewingProcessor::switchToPreviousGenerator() { return itsIUspCommandSupplier->usePreviousGenerator(); }

void CUniversalSewingProcessor::switchToRegularGenerator(bool remember) {
    itsIUspCommandSupplier->useRegularGenerator(remember);
}

void CUniversalSewingProcessor::switchToAddOnGenerator() { itsIUspCommandSupplier->useSupplierAddOnStitches(); }

void CUniversalSewingProcessor::switchToTieUpGenerator(CommandPtr command) {
    itsIUspCommandSupplier->useSupplierTieUpStitches(command);
}

}  // namespace USP
