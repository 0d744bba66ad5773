/*
 * Steps through the pattern processor one coordinate layer at a time and passes each layer on to
 * the coordinate distributor. The distributor holds the current command; both step helpers send it
 * to the processor and get back the next half, which is forwarded only if it has the expected
 * type. coordRegion_ decides how many halves are taken and whether they are forwarded. The base
 * class constructor that the command getters share is defined here too.
 */
#include "swc/cswccommandgetter.h"

#include "fatal/assertionfailed.h"
#include "swc/cswchelper.h"
#include "swc/iswccoorddistributor.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

using USPI::IUspDualLayeredCommand;

constexpr int32_t kCSwcCommandGetterMoveRelative = 31;

// A null command counts as no match, so a missing processor and a wrong type end in the same
// branch.
bool cswcCommandGetterIsAbsolute(const ISwcCommandGetter::CommandPtr& command) {
    return !command.isNull() && (command->getType() == IUspDualLayeredCommand::eSewDualLayeredAbsoluteCoord ||
                                 command->getType() == IUspDualLayeredCommand::eMoveDualLayeredAbsoluteCoord);
}

// otherKind is the second accepted type, because the callers differ: skipCommand passes
// kCSwcCommandGetterMoveRelative, updateScenario passes eMoveDualLayeredAbsoluteCoord.
bool cswcCommandGetterIsRelative(const ISwcCommandGetter::CommandPtr& command, int32_t otherKind) {
    return !command.isNull() && (command->getType() == IUspDualLayeredCommand::eSewDualLayeredRelativeCoord ||
                                 command->getType() == otherKind);
}

}  // namespace

ISwcCommandGetter::ISwcCommandGetter(ISewingController* controller, ISwcCoordDistributor* distributor)
    : itsISewingController_(controller), itsISwcCoordDistributor_(distributor) {
    // Both pointers are needed: the getters use them later without testing for null.
    TQX_CHECK(controller != nullptr);
    TQX_CHECK(distributor != nullptr);
}

ISwcCommandGetter::~ISwcCommandGetter() = default;

CSwcCommandGetter::CSwcCommandGetter(ISewingController* controller, ISwcCoordDistributor* distributor)
    : ISwcCommandGetter(controller, distributor) {}

CSwcCommandGetter::~CSwcCommandGetter() = default;

ISwcCommandGetter::CommandPtr CSwcCommandGetter::absoluteStep(CommandPtr command) {
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    return usp != nullptr ? usp->toggleDualLayeredCommandDirection(command) : CommandPtr();
}

ISwcCommandGetter::CommandPtr CSwcCommandGetter::relativeStep(CommandPtr command) {
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    return usp != nullptr ? usp->toggleDualLayeredCommandKind(command) : CommandPtr();
}

void CSwcCommandGetter::skipCommand(CommandPtr&) {
    USPI::IUniversalSewingProcessor* usp = CSwcHelper::getUsp();
    if (usp == nullptr || usp->isCombinationEmpty()) return;
    CommandPtr command = absoluteStep(itsISwcCoordDistributor_->getCurrentCommand());
    if (cswcCommandGetterIsAbsolute(command)) itsISwcCoordDistributor_->processAbsoluteCoordsTrigger(command);
    // Region 1 takes a second step. The current command is read from the distributor again instead
    // of reusing the local one, which already holds the absolute half.
    if (coordRegion_ != 1) return;
    command = absoluteStep(itsISwcCoordDistributor_->getCurrentCommand());
    if (cswcCommandGetterIsRelative(command, kCSwcCommandGetterMoveRelative)) {
        itsISwcCoordDistributor_->processRelativeCoordsTrigger(command);
    }
}

void CSwcCommandGetter::updateScenario(CommandPtr&, int32_t) {
    // In region 1 the processor is toggled with empty commands and the results are dropped, so the
    // distributor receives nothing.
    if (coordRegion_ == 1) {
        absoluteStep(CommandPtr());
        relativeStep(CommandPtr());
        return;
    }
    CommandPtr command = absoluteStep(itsISwcCoordDistributor_->getCurrentCommand());
    if (cswcCommandGetterIsAbsolute(command)) {
        itsISwcCoordDistributor_->processAbsoluteCoordsTrigger(command);
    } else {
        // A wrong or null half is only traced, in German, as not received; the relative step below
        // still runs.
        trace(TCSI::TL_WARNING,
              " ---> leider hab ich keinen \"eSewDualLayeredAbsoluteCoord\" oder keinen "
              "\"eMoveDualLayeredAbsoluteCoord\" erhalten");
    }
    command = relativeStep(itsISwcCoordDistributor_->getCurrentCommand());
    if (cswcCommandGetterIsRelative(command, IUspDualLayeredCommand::eMoveDualLayeredAbsoluteCoord)) {
        itsISwcCoordDistributor_->processRelativeCoordsTrigger(command);
    } else {
        trace(TCSI::TL_WARNING,
              " ---> leider hab ich keinen \"eSewDualLayeredRelativeCoord\" oder keinen "
              "\"eMoveDualLayeredAbsoluteCoord\" erhalten");
    }
}

ISwcCommandGetter::CommandPtr CSwcCommandGetter::getNextCommand(CommandPtr& command, bool) {
    command = absoluteStep(itsISwcCoordDistributor_->getCurrentCommand());
    // The absolute half is also kept in myCommandActual; prepareRelativeStep later replaces only
    // the caller's command.
    myCommandActual = command;
    return command;
}

void CSwcCommandGetter::prepareRelativeStep(CommandPtr& command) {
    command = relativeStep(itsISwcCoordDistributor_->getCurrentCommand());
}

}  // namespace SWC
