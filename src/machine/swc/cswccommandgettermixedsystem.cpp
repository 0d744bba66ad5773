/*
 * Fetches whole stitches from the pattern processor and prepares them for the axes. processTrigger
 * does the main work: it takes or resumes a command, limits its needle position, books its seam
 * length, moves the thread tension axis and hands the command to the distributor for balancing.
 * The distributor's current command is the shared state, since the next fetch starts from it. When
 * settings change during a stitch, updateScenario instead asks for the current command as a
 * separated pair and processes one part according to coordRegion_.
 */
#include "swc/cswccommandgettermixedsystem.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "swc/cswcaxisparameters.h"
#include "swc/cswcaxisserver.h"
#include "swc/cswchelper.h"
#include "swc/cswclogicalaxis.h"
#include "swc/isewingcontroller.h"
#include "swc/iswccoorddistributor.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

using namespace AxisParameters;

namespace {

using USPI::IUspDualLayeredCommand;

// The effective TEMP value of a control input at (pattern, segment, action).
bool cswcCommandGetterMixedSystemInput(USPI::IUniversalSewingProcessor* usp, int32_t id, int32_t pattern,
                                       int32_t segment, int32_t action, double& value) {
    // On false, value stays untouched, so callers preset it. accumulateLength starts both angles
    // at 0.0, and a missing input therefore adds no rotation.
    const auto parameter = usp->getControlInputParameter(id, pattern, segment, action);
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    value = parameter->getValue(PARI::CParameter::TEMP, true)->asDouble();
    return true;
}

}  // namespace

CSwcCommandGetterMixedSystem::CSwcCommandGetterMixedSystem(ISewingController* controller,
                                                           ISwcCoordDistributor* distributor)
    : ISwcCommandGetter(controller, distributor) {}

CSwcCommandGetterMixedSystem::~CSwcCommandGetterMixedSystem() = default;

void CSwcCommandGetterMixedSystem::skipCommand(CommandPtr&) {
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    if (usp == nullptr || usp->isCombinationEmpty()) return;
    // Skipping is a full fetch: length is booked and tension moved as for a sewn stitch. Only
    // afterwards is the stitch update called, with -1.
    processTrigger(false);
    itsISwcCoordDistributor_->updateCurrentStitch(-1);
}

void CSwcCommandGetterMixedSystem::updateScenario(CommandPtr& command, int32_t stitch) {
    if (coordRegion_ == 0) {
        updateScenarioForAbsCoordRegion(stitch);
    } else if (coordRegion_ == 1) {
        // Only this branch can write to the caller's command; region 0 leaves it alone, and other
        // regions do nothing.
        updateScenarioForRelCoordRegion(command, stitch);
    }
}

ISwcCommandGetter::CommandPtr CSwcCommandGetterMixedSystem::getNextCommand(CommandPtr& command, bool resume) {
    command = processTrigger(resume);
    return command;
}

// Nothing to do: a command from processTrigger already carries both layers, so no separate
// relative half has to be fetched.
void CSwcCommandGetterMixedSystem::prepareRelativeStep(CommandPtr&) {}

ISwcCommandGetter::CommandPtr CSwcCommandGetterMixedSystem::processTrigger(bool resume) {
    itsISewingController_->setTestPin1(true);
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    // The position must be read before the fetch. accumulateLength reads it again afterwards and
    // compares the two to find the segment that the stitch belongs to.
    CSwcHelper::getCurrentIndexes(pattern, segment, action);
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    if (dqpInsertSecuringStitchesIsActive_ || usp == nullptr || usp->isCombinationEmpty()) return CommandPtr();

    bool resumed = false;
    if (resume) {
        const CommandPtr before = itsISwcCoordDistributor_->getCommandBeforeFetch();
        // Resuming needs both the command before the last fetch and its result. If either is null,
        // a resume request falls through to a normal fetch.
        resumed = !before.isNull() && !itsISwcCoordDistributor_->getCommandFetchedLast().isNull();
    }
    if (resumed) {
        // The saved pair is put back without asking the processor for another command, so resuming
        // does not fetch a further stitch.
        itsISwcCoordDistributor_->setCurrentCommand(itsISwcCoordDistributor_->getSavedCurrentCommand());
        itsISewingController_->releaseFadeAndBreak(itsISwcCoordDistributor_->getCurrentCommand(), false);
        myCommandActual = itsISwcCoordDistributor_->getSavedNextCommand();
    } else {
        const CommandPtr current = itsISwcCoordDistributor_->getCurrentCommand();
        itsISewingController_->releaseFadeAndBreak(current, false);
        // The starting command is recorded before the fetch and the result after it, even when
        // null; a later resume tests both.
        itsISwcCoordDistributor_->setCommandBeforeFetch(current);
        myCommandActual = usp->getNextUspDualLayeredCommand(current);
        itsISwcCoordDistributor_->setCommandFetchedLast(myCommandActual);
    }

    if (!myCommandActual.isNull()) {
        double x = myCommandActual->getAbsoluteX();
        CSwcLogicalAxis* npx = CSwcAxisServer::getInstance().getNeedlePositionXAxis();
        // The widest float range is the starting value, so a limit the axis does not fill in
        // restricts nothing. With limits -4.5 and 4.5, an x of 5.2 becomes 4.5 before the
        // needle-bar ranges are applied.
        float lower = -FLT_MAX;
        float upper = FLT_MAX;
        npx->getMaxNegativeValue(lower);
        npx->getMaxPositiveValue(upper);
        if (x < lower) x = lower;
        if (x > upper) x = upper;
        bool adjusted = false;
        // A failed fit reports the condition item state but does not stop the stitch; x is still
        // written back and the command goes on.
        if (!itsISwcCoordDistributor_->fitToNeedleBarRanges(x, true, adjusted)) {
            itsISewingController_->sendConditionItemState(false);
        }
        myCommandActual->setAbsoluteX(x);
        accumulateLength(pattern, segment);

        if (CSwcLogicalAxis* tension = CSwcAxisServer::getInstance().getThreadTensionAxis()) {
            const float value = myCommandActual->getStoredValue();
            // A negative stored value means the command brings no tension of its own, so the axis
            // moves without a target. Zero is a real target.
            if (value < 0.0f) {
                tension->doMove();
            } else {
                tension->doMove(value);
            }
        }
        // Asked after the fetch, so it refers to the position of the new command.
        const bool notBreak = !isBreakAtEnd();
        const int32_t kind = myCommandActual->getType();
        if (kind == IUspDualLayeredCommand::eSewDualLayered || kind == IUspDualLayeredCommand::eMoveDualLayered) {
            trace(TCSI::TL_INFO,
                  kind == IUspDualLayeredCommand::eSewDualLayered ? "USP-Command:  eSew" : "USP-Command:  eMove");
            // This must come before the release below, which reads the current command back from
            // the distributor. It also sets the starting point of the next fetch.
            itsISwcCoordDistributor_->setCurrentCommand(myCommandActual);
            itsISewingController_->releaseFadeAndBreak(itsISwcCoordDistributor_->getCurrentCommand(), notBreak);
            if (kind == IUspDualLayeredCommand::eSewDualLayered) {
                itsISwcCoordDistributor_->applyBalance(myCommandActual);
            } else {
                itsISwcCoordDistributor_->applyBalanceAndEnableNeedleBarClutch(myCommandActual);
            }
        } else {
            // The separate absolute and relative types used by CSwcCommandGetter also end here, as
            // only whole commands are accepted.
            trace(TCSI::TL_WARNING, "!!!!  unknown USP-Command:  " + std::to_string(kind));
            TQX_FATAL();
        }
    } else {
        std::string position;
        CSwcHelper::traceCurrentPosition(position);
        trace(TCSI::TL_WARNING,
              "SWC::CSwcCommandGetterMixedSystem::processTrigger()  myCommandActual.isNull()  " + position);
        trace(TCSI::TL_WARNING, "!!!!  USP-Command isNull()  !!!!");
        // Without a command the combination is rewound to its start, but this call still returns
        // null, so callers must expect that.
        itsISewingController_->rewindByLevel(0);
    }
    itsISewingController_->setTestPin1(false);
    return myCommandActual;
}

void CSwcCommandGetterMixedSystem::accumulateLength(int32_t patternBefore, int32_t segmentBefore) {
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    double combinationAngle = 0.0;
    double patternAngle = 0.0;
    cswcCommandGetterMixedSystemInput(usp, SEW_COMBINATION_ORIENTATION_ANGLE, -1, -1, -1, combinationAngle);
    cswcCommandGetterMixedSystemInput(usp, SEW_PATTERN_ORIENTATION_ANGLE, -1, -1, -1, patternAngle);
    // Angles of 350 and 20 give 370, reduced to 10. A sum of exactly 360 is not reduced, but the
    // 359.99 bound below still treats it as unrotated.
    double orientation = combinationAngle + patternAngle;
    while (orientation > 360.0) orientation -= 360.0;
    const double feedX = myCommandActual->getFabricFeedX();
    const double feedY = myCommandActual->getFabricFeedY();
    double length = feedY;
    // Unrotated, the length is feedY with its sign. Rotated, both feeds count: 3 and 4 give 5,
    // never negative.
    if (orientation < -0.001 || (orientation > 0.01 && orientation < 359.99)) {
        length = std::sqrt(feedX * feedX + feedY * feedY);
    }
    if (myCommandActual->getIsJoined()) length = 0.0;
    // The flag works once: it drops the length of a single stitch and clears itself, even if that
    // stitch is a retaken one.
    if (skipAccumulation_) {
        skipAccumulation_ = false;
        return;
    }
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    CSwcHelper::getCurrentIndexes(pattern, segment, action);
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_IN,
              "AccumulatedY   p " + std::to_string(pattern) + "  s " + std::to_string(segment) + "  a " +
                  std::to_string(action) +
                  " CSwcCommandGetterMixedSystem::processTrigger()     length = " + std::to_string(length));
    }
    // A stitch made again after a rewind to it was counted when it was first handed out.
    if (myCommandActual->getIsRetaken()) return;
    // Falling back to a lower segment books no length. This test must precede the next assignment,
    // which overwrites segment. Within one pattern, going from segment 1 to 2 books the full
    // length to 1, while going from 3 to 0 books zero to 3.
    if (segmentBefore > segment) length = 0.0;
    // A stitch that takes up the next segment's start was built to end the segment before.
    if (segmentBefore >= 0 && patternBefore == pattern) segment = segmentBefore;
    // Despite the method's name, the value passed is the seam length of this stitch.
    usp->startGeneratorWithSpeed(static_cast<float>(length), pattern, segment);
}

bool CSwcCommandGetterMixedSystem::isBreakAtEnd() {
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    if (usp == nullptr) return false;
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    CSwcHelper::getCurrentIndexes(pattern, segment, action);
    int32_t patterns = 0;
    int32_t segments = 0;
    int32_t actions = 0;
    double value = 0.0;
    // A value at pattern level decides alone: zero ends the search, even if the segment has a
    // setting. Otherwise the break needs the last segment as well: with segment 1, segments must
    // be 2 and actions at most 2.
    if (cswcCommandGetterMixedSystemInput(usp, SEW_BREAK_AT_END, pattern, -1, -1, value)) {
        if (value == 0.0) return false;
        usp->getSecuringData(patterns, segments, actions);
        return actions <= 2 && segments == segment + 1;
    }
    // Reached only if the pattern has no value; here the remaining actions alone decide.
    if (cswcCommandGetterMixedSystemInput(usp, SEW_BREAK_AT_END, pattern, segment, -1, value) && value != 0.0) {
        usp->getSecuringData(patterns, segments, actions);
        return actions <= 2;
    }
    return false;
}

bool CSwcCommandGetterMixedSystem::getCommandPair(CommandPtr& first, CommandPtr& second, int32_t stitch, bool last) {
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    if (usp == nullptr || !usp->isCombinationLoaded() || CSwcHelper::getCurrentActionIndex() < 0) return false;
    // The region flag is passed as true only while the machine stands still; when it runs, region
    // 1 is requested like region 0.
    const bool region = coordRegion_ == 1 && !itsISewingController_->isMachineRunning();
    usp->getCommandList(first, second, region, itsISwcCoordDistributor_->getCurrentCommand(), stitch, last);
    return !first.isNull() && !second.isNull();
}

void CSwcCommandGetterMixedSystem::updateScenarioForAbsCoordRegion(int32_t stitch) {
    CommandPtr first;
    CommandPtr second;
    if (!getCommandPair(first, second, stitch, false)) return;
    itsISwcCoordDistributor_->setCurrentCommand(second);
    itsISewingController_->releaseFadeAndBreak(itsISwcCoordDistributor_->getCurrentCommand(), true);
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_HARDWARE,
              "coord  CSwcCommandGetterMixedSystem::updateScenarioForAbsCoordRegion(...)  currentAbsX = " +
                  std::to_string(second->getAbsoluteX()) + "  wird ersetzt durch  " +
                  std::to_string(first->getAbsoluteX()));
    }
    CommandPtr working = second;
    // working points to the same command as second, so its X must be saved before it is
    // overwritten. With second at 3.0 and first at 1.0, the absolute X becomes 1.0 and the nominal
    // X 2.0.
    const double secondX = second->getAbsoluteX();
    working->setAbsoluteX(first->getAbsoluteX());
    working->setNominalAbsoluteX(secondX - first->getAbsoluteX());
    itsISwcCoordDistributor_->fitCommandToNeedleBarRanges(working, true);
    trace(TCSI::TL_INFO, " ^ ^ ^ ^ ^ ^ ^ ^ updateScenarioForAbsCoordRegion() ------------------------");
    itsISwcCoordDistributor_->processCommand(working);
}

void CSwcCommandGetterMixedSystem::updateScenarioForRelCoordRegion(CommandPtr& command, int32_t stitch) {
    CommandPtr first;
    CommandPtr second;
    if (!getCommandPair(first, second, stitch, true)) return;
    itsISwcCoordDistributor_->setCurrentCommand(second);
    itsISewingController_->releaseFadeAndBreak(itsISwcCoordDistributor_->getCurrentCommand(), true);
    // Here the pair is split: second becomes the current command and goes back to the caller,
    // while first is fitted and processed with its own X.
    command = second;
    itsISwcCoordDistributor_->fitCommandToNeedleBarRanges(first, true);
    trace(TCSI::TL_INFO, " v v v v v v v v  updateScenarioForRelCoordRegion() ------------------------");
    itsISwcCoordDistributor_->processCommand(first);
}

}  // namespace SWC
