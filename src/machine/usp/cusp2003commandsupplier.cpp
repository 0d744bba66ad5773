#include "usp/cusp2003commandsupplier.h"

#include <algorithm>
#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "usp/cprocessor.h"
#include "usp/cswccommandsupplier.h"
#include "usp/cswccommandsupplieraddonstitches.h"
#include "usp/cswccommandsuppliertieupstitches.h"
#include "usp/cusp2003stitchmanager.h"
#include "usp/cuspduallayeredcommand.h"
#include "usp/cuspmanager.h"
#include "usp/cuniversalsewingprocessorcb.h"
#include "usp/usptrace.h"
#include "uspi/iuniversalsewingprocessorusercb.h"

namespace USP {

namespace {

constexpr uint16_t kInsertSecuringOnThreadCut = PARI::TQX_INSERT_SECURING_STITCHES_ON_TC;

int32_t carriedBreakCode(int32_t code) { return code >= 1 && code <= 3 ? code : 0; }

}  // namespace

CUsp2003CommandSupplier* CUsp2003CommandSupplier::myInstance = nullptr;

CUsp2003CommandSupplier* CUsp2003CommandSupplier::getInstance(CUniversalSewingProcessorCB* holder) {
    if (myInstance == nullptr) {
        myInstance = new CUsp2003CommandSupplier(holder);
        TQX_CHECK(myInstance != nullptr);
    }
    return myInstance;
}

void CUsp2003CommandSupplier::deleteInstance() {
    delete myInstance;
    myInstance = nullptr;
}

CUsp2003CommandSupplier::CUsp2003CommandSupplier(CUniversalSewingProcessorCB* holder) : CSwcCoordDistributorCB(holder) {
    TQX_CHECK(holder != nullptr);
    itsRegularGenerator = CSwcCommandSupplier::getInstance();
    TQX_CHECK(itsRegularGenerator != nullptr);
    itsRegularGenerator->setItsCSwcCoordDistributorCB(this);
    itsAddOnGenerator = CSwcCommandSupplierAddOnStitches::getInstance();
    TQX_CHECK(itsAddOnGenerator != nullptr);
    itsAddOnGenerator->setItsCSwcCoordDistributorCB(this);
    itsTieUpGenerator = CSwcCommandSupplierTieUpStitches::getInstance();
    TQX_CHECK(itsTieUpGenerator != nullptr);
    itsTieUpGenerator->setItsCSwcCoordDistributorCB(this);
    itsStitchManager = CUsp2003StitchManager::instance(holder);
    useRegularGenerator(false);
    TQX_CHECK(itsISwcCommandGenerator != nullptr);
}

bool CUsp2003CommandSupplier::advanceToNextPattern() {
    if (itsRegularGenerator->isRegularSewing()) return false;
    itsStitchManager->rollToNextPattern();
    return true;
}

bool CUsp2003CommandSupplier::cancelTieUpStitches(double& x, double& y) {
    if (itsISwcCommandGenerator != itsTieUpGenerator) return false;
    itsTieUpGenerator->rewind();
    itsTieUpGenerator->setActive(false);
    x = itsTieUpGenerator->getTargetX();
    y = itsTieUpGenerator->getTargetY();
    return true;
}

void CUsp2003CommandSupplier::checkRegularCommandList() { itsRegularGenerator->prepareCommandListIfEmpty(); }

IUspCommandSupplier::CommandPtr CUsp2003CommandSupplier::getNextUspDualLayeredCommand(const CommandPtr& current) {
    if (current.isNull()) return CommandPtr();
    if (itsISwcCommandGenerator == nullptr) {
        trace(TCSI::TL_WARNING, TCSI::TC_MASTER,
              "CUsp2003CommandSupplier::getNextUspDualLayeredCommand()   itsISwcCommandGenerator = 0");
        return CommandPtr();
    }
    const RcCommandPtr next = itsISwcCommandGenerator->getNextCommand(makeUspCommand(current));
    if (next.isNull()) return CommandPtr();
    CommandPtr result = makeDualLayeredCommand(next);
    myPreviousCommand = myLastCommand;
    myLastCommand = result;
    return result;
}

IUspCommandSupplier::CommandPtr CUsp2003CommandSupplier::makeDualLayeredCommand(const RcCommandPtr& command) {
    if (command.isNull()) return CommandPtr();
    const int32_t kind = command->getMyType() == eMoveDualLayered ? eMoveDualLayered : eSewDualLayered;
    const double ffx = command->getMyFFX();
    if ((ffx < -1000.0 || ffx > 1000.0) && trace.isEnabled(TCSI::TL_WARNING)) {
        trace(TCSI::TL_WARNING, TCSI::TC_PROCESSING,
              "CUsp2003CommandSupplier::makeDualLayeredCommand(...)   aTheUspCommand->getMyFFX() = " +
                  std::to_string(ffx));
    }
    CommandPtr made = CUspDualLayeredCommand::create(
        kind, command->getMyAbsoluteX(), command->getMyXDistanceToNextAbsX(), command->getMyFFY(), ffx,
        command->getMyOrientationAngle1(), command->getMyIsConcatenationStitch());
    made->setBreakCode(carriedBreakCode(command->getMyBreakCode()));
    made->setIsFading(command->getMyIsFading()).setIsRetaken(command->getMyIsRetaken());
    return made;
}

RcCommandPtr CUsp2003CommandSupplier::makeUspCommand(const CommandPtr& command) {
    if (command.isNull()) return RcCommandPtr();
    const int32_t kind = command->getType() == eMoveDualLayered ? eMoveDualLayered : eSewDualLayered;
    RcCommandPtr made = CCommand::create(kind, command->getAbsoluteX(), command->getXRelative(),
                                         command->getFabricFeedY(), -4.5, 4.5, command->getFabricFeedX());
    made->setMyBreakCode(carriedBreakCode(command->getBreakCode()));
    made->setMyIsFading(command->getIsFading());
    return made;
}

bool CUsp2003CommandSupplier::getUpdatedCommands(CommandPtr& first, CommandPtr& second, bool flag,
                                                 const CommandPtr& current, int32_t parameterId, bool flag2) {
    CCommandList list;
    if (itsISwcCommandGenerator == nullptr) return false;
    if (!itsISwcCommandGenerator->getUpdatedCommands(list, flag, makeUspCommand(current), parameterId, flag2)) {
        return false;
    }
    auto it = list.begin();
    if (it != list.end()) {
        TQX_CHECK(!it->isNull());
        first = makeDualLayeredCommand(*it);
        ++it;
    } else if (!myPreviousCommand.isNull()) {
        first = myPreviousCommand->clone();
    }
    if (it != list.end()) {
        TQX_CHECK(!it->isNull());
        second = makeDualLayeredCommand(*it);
    } else if (!myLastCommand.isNull()) {
        second = myLastCommand->clone();
    }
    list.clear();
    return true;
}

void CUsp2003CommandSupplier::handleBackSteppingMode(int32_t parameterId) {
    MMU::CRcPtr<PARI::CParameter> parameter =
        CUspManager::instance()->getProcessor()->getControlInputParameter(parameterId);
    if (parameter.isNull() || parameter->isValueNull(PARI::CParameter::TEMP, true)) {
        itsRegularGenerator->startRegularSewing();
    } else if (parameter->getValue(PARI::CParameter::TEMP, true)->asDouble() != 0.0) {
        itsRegularGenerator->startBackSteppingActive();
    } else {
        itsRegularGenerator->startBackSteppingRestoring();
    }
}

// The parameters and behaviour that tell the three kinds of securing apart.
struct CUsp2003CommandSupplier::CSecuringVariant {
    int32_t modeId;
    int32_t defaultMode;
    bool inLineFirst;  // mode 1 selects the in-line pattern, mode 2 the on-position one
    int32_t modeOneAmountId;
    int32_t modeTwoAmountId;
    bool writesBreak;
    bool threadCut;
};

namespace {

constexpr uint16_t kSecuringBreakAtEnd = PARI::SEW_BREAK_AT_END;
constexpr uint16_t kSecuringRepeatCount = PARI::SEW_SEGMENT_REPEAT_COUNT;
constexpr int32_t kSecuringModeOnDemand = PARI::SEW_SECURING_STITCH_MODE_ON_DEMAND;
constexpr int32_t kSecuringModeFootBackward = PARI::SEW_SECURING_STITCH_MODE_ON_FOOT_CONTROLLER_BACKWARDS;

bool securingHasValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

int32_t securingLong(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    return parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
}

// The passes of the securing pattern an amount asks for: at least one, since
// securing stitches without a pass would also drop the break that ends them.
int32_t securingPasses(const MMU::CRcPtrConst<PARI::CParameter>& amount) {
    return std::max<int32_t>(1, securingLong(amount));
}

CSwcUtilityStitches& utilityStitches() { return CUsp2003StitchManager::getInstance()->getUtilityStitches(); }

}  // namespace

void CUsp2003CommandSupplier::insertSecuringStitches(const CSecuringVariant& variant, const CommandPtr& current,
                                                     const CommandPtr& start) {
    int32_t mode = variant.defaultMode;
    if (auto p = PARI::CMsgPARParameterChanged::getCurrentParameter(variant.modeId); securingHasValue(p))
        mode = securingLong(p);
    MMU::CRcPtr<AElement> pattern;
    MMU::CRcPtrConst<PARI::CParameter> amount;
    if (mode == 1 || mode == 2) {
        const bool inLine = (mode == 1) == variant.inLineFirst;
        pattern = inLine ? utilityStitches().getSecuringInLineStyle() : utilityStitches().getSecuringOnPositionStyle();
        amount = PARI::CMsgPARParameterChanged::getCurrentParameter(mode == 1 ? variant.modeOneAmountId
                                                                              : variant.modeTwoAmountId);
    }
    if (!pattern.isNull()) {
        AElement* child = pattern->getChild(0);
        if (variant.writesBreak && child != nullptr && !current.isNull()) {
            AElement::CParameterPtr breakAtEnd = child->getProperty(kSecuringBreakAtEnd);
            if (breakAtEnd.isNull()) {
                child->setProperty(AElement::CParameterPtr(
                    new PARI::CParameter(kSecuringBreakAtEnd, new PARI::CVariant(current->getBreakCode()))));
            } else {
                breakAtEnd->setTempLong(current->getBreakCode());
            }
        }
        if (securingHasValue(amount) && child != nullptr) {
            if (AElement* segment = child->getChild(0); segment != nullptr) {
                AElement::CParameterPtr repeat = segment->getProperty(kSecuringRepeatCount);
                if (!repeat.isNull() && !repeat->isValueNull(PARI::CParameter::TEMP, true))
                    repeat->setTempLong(securingPasses(amount));
            }
        }
        CCommandCreator::CCommandList list;
        CUspManager::instance()->getProcessor()->compileToDualLayeredCommands(pattern, list);
        if (!list.empty()) {
            TQX_CHECK(!list.front().isNull());
            const double x = current.isNull() ? 0.0 : current->getAbsoluteX();
            list.front()->setMyAbsoluteX(x);
            list.front()->setMyXDistanceToNextAbsX(x);
        }
        CCommandList commands;
        commands.insert(commands.end(), list.begin(), list.end());
        itsAddOnGenerator->setCommandList(commands);
    }
    if (itsAddOnGenerator->isActive()) return;
    itsAddOnGenerator->rewind();
    itsAddOnGenerator->setActive(true);
    startAddOnGenerator(start);
    if (variant.threadCut) {
        if (USPI::IUniversalSewingProcessorUserCB* user = itsHolder->getItsIUniversalSewingProcessorUserCB())
            user->sendParameterChanged(MMU::CRcPtr<PARI::CParameter>(
                new PARI::CParameter(kInsertSecuringOnThreadCut, new PARI::CVariant(true))));
    }
}

void CUsp2003CommandSupplier::onSecuringStitchModeOnDemand(CommandPtr current, CommandPtr restart, ParameterPtr) {
    static constexpr CSecuringVariant kOnDemand{kSecuringModeOnDemand, 2, true, 579, 580, true, false};
    insertSecuringStitches(kOnDemand, current, restart);
}

void CUsp2003CommandSupplier::onSecuringStitchModeOnFootControllerBackwards(CommandPtr current, CommandPtr restart,
                                                                            ParameterPtr) {
    static constexpr CSecuringVariant kFootBackward{kSecuringModeFootBackward, 1, false, 621, 622, true, false};
    insertSecuringStitches(kFootBackward, current, restart);
}

void CUsp2003CommandSupplier::remakeSecuringStitchesOnThreadCut(CommandPtr current) {
    static constexpr CSecuringVariant kThreadCut{398, 2, true, 399, 400, false, true};
    insertSecuringStitches(kThreadCut, current, current);
}

void CUsp2003CommandSupplier::relayParameterChange(CommandPtr current, CommandPtr restart, ParameterPtr parameter) {
    if (parameter.isNull() || parameter->isValueNull(PARI::CParameter::TEMP, true)) return;
    if (parameter->getId() == kSecuringModeOnDemand)
        onSecuringStitchModeOnDemand(current, restart, parameter);
    else if (parameter->getId() == kSecuringModeFootBackward)
        onSecuringStitchModeOnFootControllerBackwards(current, restart, parameter);
}

void CUsp2003CommandSupplier::initSecuringStitchMode(ParameterPtr mode) {
    MMU::CRcPtr<AElement> pattern;
    if (mode.isNull() || mode->isValueNull(PARI::CParameter::TEMP, true)) {
        pattern = utilityStitches().getTieUpRegular();
    } else {
        switch (mode->getValue(PARI::CParameter::TEMP, true)->asLong()) {
            case 0:
                break;
            case 1:
                pattern = utilityStitches().getTieUpRegular();
                break;
            case 2:
                pattern = utilityStitches().getTieUpStepStitch();
                break;
            case 3:
                pattern = utilityStitches().getTieUpDecorativeStitch();
                break;
            case 4:
                pattern = utilityStitches().getTieUpButtonhole();
                break;
            default:
                return;
        }
    }
    loadTieUpCommands(pattern);
}

void CUsp2003CommandSupplier::loadTieUpCommands(const MMU::CRcPtr<AElement>& pattern) {
    CCommandCreator::CCommandList list;
    if (!pattern.isNull()) CUspManager::instance()->getProcessor()->compileToDualLayeredCommands(pattern, list);
    CCommandList commands;
    commands.insert(commands.end(), list.begin(), list.end());
    itsTieUpGenerator->setCommandList(commands);
}

void CUsp2003CommandSupplier::invalidateRegularHistory() { itsRegularGenerator->clearHistoryList(); }

bool CUsp2003CommandSupplier::isMoveInHistory() { return itsRegularGenerator->hasMoveCommands(); }

void CUsp2003CommandSupplier::prepareRegularSewing(int32_t patternIndex, bool rebuild) {
    if (patternIndex < 0) patternIndex = itsStitchManager->getCurrentPatternIndex();
    if (rebuild) {
        itsRegularGenerator->restartRegularSewing(patternIndex);
    } else {
        itsRegularGenerator->restart(patternIndex);
    }
}

bool CUsp2003CommandSupplier::rebuildCommandList() {
    itsRegularGenerator->prepareCommandListAtCurrentPosition();
    return true;
}

void CUsp2003CommandSupplier::remakeTieUpStitches(int32_t, CommandPtr command) {
    if (itsTieUpGenerator->isActive() || !itsTieUpGenerator->hasCommands()) return;
    itsTieUpGenerator->rewind();
    itsTieUpGenerator->setActive(true);
    useSupplierTieUpStitches(command);
}

void CUsp2003CommandSupplier::setMaxHistorySize(int32_t size) { CSwcCommandSupplier::setMaxHistorySize(size); }

bool CUsp2003CommandSupplier::startAddOnCommand(CommandPtr command) {
    if (itsISwcCommandGenerator == nullptr || command.isNull()) return false;
    itsISwcCommandGenerator->setStartCommand(CCommand::create(eSewDualLayered, command->getAbsoluteX(),
                                                              command->getXRelative(), command->getFabricFeedY(), -4.5,
                                                              4.5, command->getFabricFeedX()));
    return true;
}

int32_t CUsp2003CommandSupplier::updateGenerator(float value, int32_t patternIndex, int32_t segmentIndex) {
    if (itsISwcCommandGenerator == nullptr) return 0;
    return itsISwcCommandGenerator->accumulateSegmentLength(value, patternIndex, segmentIndex);
}

bool CUsp2003CommandSupplier::usePreviousGenerator() {
    if (itsPreviousGenerator != nullptr && itsPreviousGenerator != itsISwcCommandGenerator) {
        itsISwcCommandGenerator = itsPreviousGenerator;
        startAddOnCommand(CommandPtr());
    }
    return false;
}

void CUsp2003CommandSupplier::useRegularGenerator(bool remember) {
    if (itsISwcCommandGenerator != nullptr && remember) {
        itsPreviousGenerator = itsISwcCommandGenerator;
    } else {
        if (USPI::IUniversalSewingProcessorUserCB* user = itsHolder->getItsIUniversalSewingProcessorUserCB()) {
            user->sendParameterChanged(MMU::CRcPtr<PARI::CParameter>(
                new PARI::CParameter(kInsertSecuringOnThreadCut, new PARI::CVariant(false))));
        }
        itsPreviousGenerator = nullptr;
    }
    itsISwcCommandGenerator = itsRegularGenerator;
    itsRegularGenerator->resetHistoryIterator();
}

void CUsp2003CommandSupplier::useSupplierAddOnStitches() { itsISwcCommandGenerator = itsAddOnGenerator; }

void CUsp2003CommandSupplier::useSupplierTieUpStitches(CommandPtr command) {
    itsISwcCommandGenerator = itsTieUpGenerator;
    startAddOnCommand(command);
}

void CUsp2003CommandSupplier::startAddOnGenerator(CommandPtr command) {
    itsISwcCommandGenerator = itsAddOnGenerator;
    startAddOnCommand(command);
}

}  // namespace USP
