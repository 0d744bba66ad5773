#include "usp/cprocessor.h"

#include <algorithm>

#include "pari/cvariant.h"
#include "usp/ierrormanager.h"
#include "usp/ioperand.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

bool CProcessor::myGlobalProcessingFlag = false;
CProcessor* CProcessor::myInstance = nullptr;

namespace {

bool processorHasValue(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

// Min and max of a range parameter; false without them.
bool processorLimits(const MMU::CRcPtr<PARI::CParameter>& parameter, double& lower, double& upper) {
    if (parameter.isNull() || parameter->getMinValue() == nullptr || parameter->getMaxValue() == nullptr) {
        return false;
    }
    lower = parameter->getMinValue()->asDouble();
    upper = parameter->getMaxValue()->asDouble();
    return true;
}

}  // namespace

CProcessor* CProcessor::createInstance() {
    if (myInstance == nullptr) myInstance = new CProcessor();
    return myInstance;
}

CProcessor* CProcessor::getInstance() { return createInstance(); }

void CProcessor::deleteInstance() {
    if (myInstance == nullptr) return;
    myInstance->myControlInputs.clear();
    myInstance->myStateOutputs.clear();
    delete myInstance;
    myInstance = nullptr;
}

CProcessor::CProcessor() {
    myCommandIterator.setProcessor(this);
    CCommandCreator::setDefaultSecuringData();
    double lower = -10000.0;
    double upper = 10000.0;
    getPlainRangeX(lower, upper);
    myCurrentCommand = CCommand::create(eSewDualLayered, 0.0, 0.0, 0.0, lower, upper, 0.0);
}

CProcessor::~CProcessor() {
    reset();
    CCommandCreator::setSecuringData({});
}

void CProcessor::reportError(int32_t code, const std::string& info) {
    if (itsErrorManager != nullptr) {
        itsErrorManager->handleError(code, info.c_str());
        return;
    }
    auto writer = trace.writer(TCSI::TL_ERROR);
    if (BTI::ITypedWriter* w = writer.get()) *w << "error " << code << ": " << info;
}

MMU::CRcPtr<PARI::CParameter> CProcessor::findParameter(const COperandMap& own, int32_t parameterId,
                                                        bool controlInput) {
    AElement* element = myCommandIterator.getElementPointer().getElement();
    if (element == nullptr) element = myCombination.get();
    if (element != nullptr) {
        AElement::COperandPtr operand =
            controlInput ? element->findControlInput(parameterId) : element->findStateOutput(parameterId);
        if (!operand.isNull()) return operand->getParameter();
    }
    auto it = own.find(parameterId);
    return it == own.end() || it->second.isNull() ? MMU::CRcPtr<PARI::CParameter>() : it->second->getParameter();
}

MMU::CRcPtr<PARI::CParameter> CProcessor::getControlInputParameter(int32_t parameterId) {
    return findParameter(myControlInputs, parameterId, true);
}

MMU::CRcPtr<PARI::CParameter> CProcessor::getStateOutputParameter(int32_t parameterId) {
    return findParameter(myStateOutputs, parameterId, false);
}

void CProcessor::addControlInput(int32_t parameterId, const AElement::COperandPtr& operand) {
    myControlInputs[parameterId] = operand;
}

void CProcessor::addStateOutput(int32_t parameterId, const AElement::COperandPtr& operand) {
    myStateOutputs[parameterId] = operand;
}

void CProcessor::getPlainRangeX(double& lower, double& upper) {
    lower = -10000.0;
    upper = 10000.0;
    MMU::CRcPtr<PARI::CParameter> range = getControlInputParameter(SEW_MACHINE_RANGE_X);
    if (processorHasValue(range)) processorLimits(range, lower, upper);
}

void CProcessor::getSewingRangeX(double& lower, double& upper) {
    double machineLow = -10000.0;
    double machineHigh = 10000.0;
    double restrictedLow = -10000.0;
    double restrictedHigh = 10000.0;
    processorLimits(getControlInputParameter(SEW_MACHINE_RANGE_X), machineLow, machineHigh);
    processorLimits(getControlInputParameter(SEW_RESTRICTED_RANGE_X), restrictedLow, restrictedHigh);
    lower = static_cast<float>(std::max(machineLow, restrictedLow));
    upper = static_cast<float>(std::min(machineHigh, restrictedHigh));
}

void CProcessor::setUp(bool /*flag*/) {
    reset();
    myProcessed = false;
    mySetUp = true;
}

bool CProcessor::setCombination(const MMU::CRcPtr<AElement>& combination) {
    MMU::CRcPtr<AElement> next = combination;
    if (!next.isNull() && next->getChildCount() == 0) next = nullptr;
    bool result = false;
    if (!next.isNull()) {
        if (!next->checkStructureRecursive(true, false)) return false;
        if (!mySetUp) {
            reportError(24, "CProcessor::initialize()");
        } else {
            myCombination = next;
            CElementPointer pointer(next.get(), false);
            myInitialized = pointer.setIndices(0, 0, 0) != nullptr;
            pointer.setIndices(-1, -1, -1);
            myCommandIterator = CCommandIterator(this, pointer, myCommandIterator.getCommandCreator());
            result = myInitialized;
        }
    }
    myProcessed = false;
    if (!result) myCombination = nullptr;
    return result;
}

bool CProcessor::checkSewingMode() {
    if (myCombination.isNull() || !isCombinationMode()) return true;
    std::string title;
    myCombination->getHierarchyTitle(title);
    const char* mode = nullptr;
    if (myCombination->hasLmsIsActive()) {
        mode = "Combination has LMS-Mode included   ";
    } else if (myCombination->hasManualIsActive()) {
        mode = "Combination has Manual-Mode included   ";
    } else if (myCombination->hasStitchCounterIsActive()) {
        mode = "Combination has StitchCounter-Mode included   ";
    }
    if (mode == nullptr) return true;
    reportError(29, mode + title);
    return false;
}

bool CProcessor::process(bool flag) {
    if (!myInitialized) {
        reportError(25, "CProcessor::process()");
        return false;
    }
    double lower = 0.0;
    double upper = 0.0;
    getSewingRangeX(lower, upper);
    myCommandIterator.getCommandCreator().reset(isCombinationMode());
    myCommandIterator.getCommandCreator().setSewingRangeX(lower, upper);
    if (!checkSewingMode()) return false;
    if (!myCombination.isNull() && !myCombination->setupRecursive(flag, true, false)) {
        std::string title;
        myCombination->getHierarchyTitle(title);
        reportError(7, "CProcessor::process()   " + title);
        return false;
    }
    if (myCombination.isNull()) {
        reportError(7, "CProcessor::process()   myCombination.isNull()");
        return false;
    }
    CElementPointer pointer = myCommandIterator.getElementPointer();
    pointer.invalidate();
    myCommandIterator = CCommandIterator(this, pointer, myCommandIterator.getCommandCreator());
    if (!myGlobalProcessingFlag) mySender.send(myCombination);
    myProcessed = true;
    prepareSplitter();
    return true;
}

void CProcessor::prepareSplitter() {
    if (!myCommandSplitter.areLimitsSet()) {
        double xLow = -10000.0;
        double xHigh = 10000.0;
        getPlainRangeX(xLow, xHigh);
        double ffxLow = -1.0;
        double ffxHigh = 1.0;
        double ffyLow = -6.0;
        double ffyHigh = 6.0;
        processorLimits(getControlInputParameter(SEW_MACHINE_RANGE_FFX), ffxLow, ffxHigh);
        processorLimits(getControlInputParameter(SEW_MACHINE_RANGE_Y), ffyLow, ffyHigh);
        myCommandSplitter.setLimits(xLow, xHigh, ffxLow, ffxHigh, ffyLow, ffyHigh);
    }
    myCommandSplitter.resetAccumulator();
    myPendingCommand = nullptr;
}

void CProcessor::reset() {
    if (myCombination.isNull() || !myProcessed) return;
    if (!myCombination->teardownRecursive(true, true)) {
        std::string title;
        myCombination->getHierarchyTitle(title);
        if (itsErrorManager != nullptr) itsErrorManager->handleWarning(1, ("CProcessor::reset()" + title).c_str());
    }
    CElementPointer pointer = myCommandIterator.getElementPointer();
    pointer.invalidate();
    myCommandIterator = CCommandIterator(this, pointer, myCommandIterator.getCommandCreator());
    myProcessed = false;
}

bool CProcessor::rewind(int32_t patternIndex, int32_t segmentIndex, int32_t actionIndex) {
    if (actionIndex < 0) myCommandIterator.getCommandCreator().setAccumulatedY(0.0);
    if (myCombination.isNull()) return false;
    if (!myProcessed) {
        std::string title;
        myCombination->getHierarchyTitle(title);
        reportError(26, "CProcessor::rewind()   " + title);
        return false;
    }
    prepareSplitter();
    double lower = 0.0;
    double upper = 0.0;
    getSewingRangeX(lower, upper);
    return myCommandIterator.rewind(patternIndex, segmentIndex, actionIndex, lower, upper);
}

RcCommandPtr CProcessor::getNextAssembledCommand(bool lookAhead) {
    if (!myProcessed && !lookAhead) {
        reportError(26, "CProcessor::getNextCommand()");
        return {};
    }
    return myCommandIterator.getNextAssembledSewCommand(lookAhead, false);
}

RcCommandPtr CProcessor::getNextSplitCommand(bool lookAhead) {
    const auto orientation =
        static_cast<float>(processorHasValue(getControlInputParameter(SEW_PATTERN_ORIENTATION_ANGLE))
                               ? getControlInputParameter(SEW_PATTERN_ORIENTATION_ANGLE)
                                     ->getValue(PARI::CParameter::TEMP, true)
                                     ->asDouble()
                               : 0.0) +
        static_cast<float>(processorHasValue(getControlInputParameter(SEW_COMBINATION_ORIENTATION_ANGLE))
                               ? getControlInputParameter(SEW_COMBINATION_ORIENTATION_ANGLE)
                                     ->getValue(PARI::CParameter::TEMP, true)
                                     ->asDouble()
                               : 0.0);
    myCommandIterator.setRotationAngle(orientation);
    if (myPendingCommand.isNull()) {
        myPendingCommand = getNextAssembledCommand(lookAhead);
        myCommandSplitter.resetAccumulator();
    }
    if (myPendingCommand.isNull()) return {};
    myCommandSplitter.split(myPendingCommand, myCurrentCommand);
    myPreviousCommand = myCurrentCommand.isNull() ? RcCommandPtr() : RcCommandPtr(myCurrentCommand->clone());
    return myCurrentCommand;
}

}  // namespace USP
