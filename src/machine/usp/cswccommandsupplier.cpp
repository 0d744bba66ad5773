/*
 * Hands out sewing commands through one of three strategies that work on one common history list:
 * regular sewing, active back-stepping, and restoring after it. The start methods switch
 * itsCurrentStrategy and publish the mode as 0, 1 or 2; restoring can be entered only from active
 * back-stepping. Requests for commands go to the current strategy, so callers need not know the
 * mode. The back-step flags and the history size are reached through static methods and so are
 * common to all strategies.
 */
#include "usp/cswccommandsupplier.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "usp/cprocessor.h"
#include "usp/cuspmanager.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

constexpr uint16_t kBackSteppingModeParameter = PARI::SEW_BACK_STEPPING_MODE;
constexpr int32_t kBackSteppingSwitch = PARI::SEW_BACK_STEPPING;
int32_t restoringRefusals = 0;  // never reset

}  // namespace

CSwcCommandSupplier* CSwcCommandSupplier::myInstance = nullptr;

// Creates the supplier on first use. A call after deleteInstance builds a new one, with a new
// history list and in regular sewing.
CSwcCommandSupplier* CSwcCommandSupplier::getInstance() {
    if (myInstance == nullptr) myInstance = new CSwcCommandSupplier();
    return myInstance;
}

void CSwcCommandSupplier::deleteInstance() {
    delete myInstance;
    myInstance = nullptr;
}

CSwcCommandSupplier::CSwcCommandSupplier() {
    myHistoryList = new CCommandList();
    TQX_CHECK(myHistoryList != nullptr);
    myRegularSewingStrategy = new CSwcCmdSupplierRegularSewing(this, myHistoryList);
    myBackSteppingActiveStrategy = new CSwcCmdSupplierBackSteppingActive(this, myHistoryList);
    myBackSteppingRestoringStrategy = new CSwcCmdSupplierBackSteppingRestoring(this, myHistoryList);
    // Needs the strategies created above. It already publishes mode 0, at a time when myInstance
    // is still null.
    startRegularSewing();
}

CSwcCommandSupplier::~CSwcCommandSupplier() {
    myHistoryList->clear();
    // The strategies were given this list and are deleted after it, so their destructors must not
    // touch it.
    delete myHistoryList;
    delete myRegularSewingStrategy;
    delete myBackSteppingActiveStrategy;
    delete myBackSteppingRestoringStrategy;
}

void CSwcCommandSupplier::reportMode(int32_t mode) {
    publishParameter(MMU::CRcPtr<PARI::CParameter>(
        new PARI::CParameter(kBackSteppingModeParameter, new PARI::CVariant(static_cast<int32_t>(mode)))));
}

int32_t CSwcCommandSupplier::getMode() const {
    if (itsCurrentStrategy == myBackSteppingActiveStrategy) return 1;
    if (itsCurrentStrategy == myBackSteppingRestoringStrategy) return 2;
    return 0;
}

void CSwcCommandSupplier::startRegularSewing() {
    // A repeated call changes nothing: the iterator keeps its place and no mode, notification or
    // switch value is sent again.
    if (itsCurrentStrategy == myRegularSewingStrategy) return;
    itsCurrentStrategy = myRegularSewingStrategy;
    itsCurrentStrategy->resetHistoryIterator();
    reportMode(0);
    notifyRegularSewingActivated();
    changeBoolParameter(kBackSteppingSwitch, false);
}

void CSwcCommandSupplier::startBackSteppingActive() {
    if (itsCurrentStrategy == myBackSteppingActiveStrategy) return;
    // Both flags are set before the mode is published, so a new back-stepping run starts as not
    // yet stepped. startBackSteppingRestoring later reads the first one.
    ISwcCmdSupplierStrategy::setBackStepDone(false);
    ISwcCmdSupplierStrategy::setFirstBackStep(true);
    itsCurrentStrategy = myBackSteppingActiveStrategy;
    reportMode(1);
    notifyBackSteppingActivated();
}

void CSwcCommandSupplier::startBackSteppingRestoring() {
    // Mode 1 is the only way in. A call in mode 0, or a second call while already in mode 2, is
    // counted, traced and ends in regular sewing with mode 0.
    if (itsCurrentStrategy != myBackSteppingActiveStrategy) {
        ++restoringRefusals;
        trace(TCSI::TL_WARNING,
              "CSwcCommandSupplier::startBackSteppingRestoring()  callCount = " + std::to_string(restoringRefusals) +
                  "  --->  can't startBackSteppingRestoring because BackSteppingActive isn't "
                  "activated !!!!!!");
        itsCurrentStrategy = myRegularSewingStrategy;
        reportMode(0);
        return;
    }
    // With the iterator at the beginning of the history, or no back step done, there is nothing to
    // restore, so sewing goes from mode 1 straight to 0.
    if (itsCurrentStrategy->isIteratorAtHistoryBegin() || !ISwcCmdSupplierStrategy::getBackStepDone()) {
        itsCurrentStrategy->resetHistoryIterator();
        itsCurrentStrategy = myRegularSewingStrategy;
        reportMode(0);
        return;
    }
    // Switched before publishing, so that getMode already answers 2 when the new mode is reported.
    itsCurrentStrategy = myBackSteppingRestoringStrategy;
    reportMode(2);
    changeBoolParameter(kBackSteppingSwitch, false);
}

CCommandList& CSwcCommandSupplier::clearHistoryList() {
    itsCurrentStrategy->clearHistoryList();
    return *myHistoryList;
}

void CSwcCommandSupplier::restartRegularSewing(int32_t patternIndex) {
    // Does nothing if regular sewing is already active; the history is prepared in either case.
    startRegularSewing();
    prepareCommandList(patternIndex, -1, -1);
}

RcCommandPtr CSwcCommandSupplier::getNextCommand(RcCommandPtr current) {
    return itsCurrentStrategy->getNextCommand(current);
}

RcCommandPtr CSwcCommandSupplier::getNextCommand() { return itsCurrentStrategy->getNextCommand(); }

bool CSwcCommandSupplier::getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr current,
                                             int32_t parameterId, bool flag) {
    return itsCurrentStrategy->getUpdatedCommands(list, useFirst, current, parameterId, flag);
}

bool CSwcCommandSupplier::hasMoveCommands() { return itsCurrentStrategy->hasMoveCommands(); }

int32_t CSwcCommandSupplier::accumulateSegmentLength(float value, int32_t patternIndex, int32_t segmentIndex) {
    if (itsCurrentStrategy != nullptr) itsCurrentStrategy->accumulateSegmentLength(value, patternIndex, segmentIndex);
    return 0;
}

void CSwcCommandSupplier::prepareCommandList(int32_t pattern, int32_t segment, int32_t action) {
    ISwcCmdSupplierStrategy::setMoveCommandCount(0);
    // The processor's history of the commands before a position is not
    // offered yet: sewing starts on dummy stitches, as when it has none.
    (void)pattern;
    (void)segment;
    (void)action;
    trace(TCSI::TL_INFO,
          "CSwcCommandSupplier::prepareCommandList() no list available ------> we use dummy stitches.....");
    double lower = -10000.0;
    double upper = 10000.0;
    MMU::CRcPtr<PARI::CParameter> range =
        CUspManager::instance()->getProcessor()->getControlInputParameter(SEW_MACHINE_RANGE_X);
    if (!range.isNull() && !range->isValueNull(PARI::CParameter::TEMP, true)) {
        // Each bound is replaced on its own: with only a maximum of 4.5 given, the range becomes
        // -10000 to 4.5.
        if (PARI::CVariant* min = range->getMinValue()) lower = min->asDouble();
        if (PARI::CVariant* max = range->getMaxValue()) upper = max->asDouble();
    }
    // A single dummy command is created and added repeatedly: with a history size of 20 the loop
    // adds the same counted pointer 20 times, so a change to that command would show in all these
    // entries.
    RcCommandPtr dummy = CCommand::create(eSewDualLayered, 0.0, 0.0, 2.5, lower, upper, 0.0);
    for (uint32_t i = 0; i < ISwcCmdSupplierStrategy::getMaxHistorySize(); ++i) {
        itsCurrentStrategy->addToHistoryList(dummy);
    }
    // Comes after the filling, so that the iterator is set on the list as it now stands.
    itsCurrentStrategy->resetHistoryIterator();
}

void CSwcCommandSupplier::prepareCommandListIfEmpty() {
    if (myHistoryList->empty()) prepareCommandList(-1, -1, -1);
}

void CSwcCommandSupplier::prepareCommandListAtCurrentPosition() {
    // The values stay -1 if the iterator does not fill them in. prepareCommandList ignores the
    // position at present, so the dummy history is the same for any of them.
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    CUspManager::instance()->getProcessor()->getCommandIterator().getPosition(pattern, segment, action);
    prepareCommandList(pattern, segment, action);
}

void CSwcCommandSupplier::setMaxHistorySize(int32_t size) {
    // The size must not be negative: -1 would turn into 4294967295, and prepareCommandList runs
    // its loop up to this number.
    ISwcCmdSupplierStrategy::setMaxHistorySize(static_cast<uint32_t>(size));
}

int32_t CSwcCommandSupplier::getMaxHistorySize() {
    return static_cast<int32_t>(ISwcCmdSupplierStrategy::getMaxHistorySize());
}

void CSwcCommandSupplier::resetHistoryIterator() {
    if (itsCurrentStrategy != nullptr) itsCurrentStrategy->resetHistoryIterator();
}

}  // namespace USP
