/*
 * Runs a two-state chart that paces what goes out and handles the requests that come in. Changed
 * parameters collect in changedParameters_ until a timeout or a forced notification publishes and
 * clears them; while snapshots are enabled, the controller's snapshot is modified first.
 * busHandlingEnabled_ gates these notifications, and the handlers that insert, replace, remove or
 * load patterns clear it during the change, so that no publication falls into it. The stitch
 * manager and the controller must be set before such requests arrive.
 */
#include "swc/cswcmsgbusclient.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "msbi/cmsgsewloadandinsertcombination.h"
#include "msbi/cmsgsewloadcombinationandreplacepattern.h"
#include "msbi/cmsgsewremovepatternfromcombination.h"
#include "msbi/cmsgsewresetstitchsettings.h"
#include "msbi/cmsgsewrewindtostart.h"
#include "msbi/cmsgsewsavecombination.h"
#include "msbi/cmsgsewsavestitchsettings.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cstitchmanager.h"
#include "swc/cswchelper.h"
#include "swc/cswcoperations.h"
#include "swc/isewingcontroller.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"
#include "tcsi/ctracescopetimer.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

// The bus types the client enables: the sewing UI's combination requests (not
// the snapshot, 27).
constexpr uint32_t kBusClientTypes[] = {24, 25, 26, 28, 29, 30, 31, 32};
constexpr int32_t kBusClientLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE;

}  // namespace

// Only describes the chart; startBehavior() sets it going. Both inner states react to a timeout
// and to a forced notification, but only the enabled one touches the snapshot regularly.
CSwcMsgBusClient::CSwcMsgBusClient(OMThread* thread) : MSBI::CMsgBusClient(thread) {
    using Chart = OMStatechartOf<MSBI::CMsgBusClient>;
    using B = MSBI::CMsgBusClient;
    // The chart is typed for the base class, so each callback gets a base reference. The downcast
    // holds because the chart belongs to this very object.
    auto self = [](B& base) -> CSwcMsgBusClient& { return static_cast<CSwcMsgBusClient&>(base); };
    // The base's own listening state is left aside: this one nests the two
    // snapshot states and remembers the active one.
    Chart::State listening = chart_.orState("SwcListening").history().initial();
    // The period is handed over as a callback instead of a number, since allowMsgBus() can set it
    // after the chart has been built.
    auto enabled =
        chart_.leaf("SnapshotEnabled", listening).timeout([self](B& o) { return self(o).snapShotEnabledPeriod_; });
    auto disabled =
        chart_.leaf("SnapshotDisabled", listening).timeout([self](B& o) { return self(o).snapShotDisabledPeriod_; });

    // Handled in the outer state, so it works with snapshots enabled or disabled; the history
    // target then returns to whichever of the two was active.
    chart_.on<evSwcReCalculateMaxDifferenceCoords>(listening)
        .action([self](B& o) {
            CSwcMsgBusClient& client = self(o);
            if (client.itsISewingController_ != nullptr) {
                client.itsISewingController_->notifyMaxDifferenceCoords(client.recalculatePending_);
            }
            // Cleared after the call, even without a controller, so that the next request starts
            // again from false.
            client.recalculatePending_ = false;
        })
        .toHistory(listening);
    // takeMessage() can yield null, in which case nothing is delivered.
    chart_.on<MSBI::evDispatchMsg>(listening).action([](B& client, MSBI::evDispatchMsg& event) {
        if (MSBI::IMsg* message = event.takeMessage()) client.deliverMsg(message);
    });

    // The transition leads back to its own state, which makes the timeout periodic. The guard
    // keeps it from firing while a handler has switched the bus handling off.
    chart_.onTimeout(enabled)
        .guard([self](B& o) { return self(o).busHandlingEnabled_; })
        .action([self](B& o) { self(o).notifySnapshot(); })
        .to(enabled);
    chart_.on<toSWCForceNotification_CSwcMsgBusClient_Event>(enabled)
        .action([self](B& o) { self(o).notifySnapshot(); })
        .to(enabled);
    chart_.on<evSWCDisableSnapshot>(enabled)
        .action([](B&) { trace(TCSI::TL_INFO, "evSWCDisableSnapshot"); })
        .to(disabled);

    // Here a timeout publishes just the collected parameters and leaves the snapshot alone.
    chart_.onTimeout(disabled)
        .guard([self](B& o) { return self(o).busHandlingEnabled_; })
        .action([self](B& o) { self(o).notifyParameters(); })
        .to(disabled);
    chart_.on<toSWCForceNotification_CSwcMsgBusClient_Event>(disabled)
        .action([self](B& o) { self(o).notifyParameters(); })
        .to(disabled);
    chart_.on<evSWCEnableSnapshot>(disabled)
        .action([](B&) { trace(TCSI::TL_INFO, "evSWCEnableSnapshot"); })
        .to(enabled);
    // Accepted only while snapshots are disabled and only if allowMsgBus() was given hotSnapShot
    // as true. It refreshes once and stays in this state.
    chart_.on<evSwcEnterAbsoluteCoordsActive>(disabled)
        .guard([self](B& o) { return self(o).hotSnapShot_; })
        .action([self](B& o) { self(o).notifyHotSnapshot(); })
        .to(disabled);
}

// After allowMsgBus(), disallowMsgBus() has to run before the object is destroyed, since it is
// what clears the flag.
CSwcMsgBusClient::~CSwcMsgBusClient() { TQX_CHECK(!msgBusAllowed_); }

bool CSwcMsgBusClient::startBehavior() {
    // The default transition into listening enables the handling.
    enableMsgBusHandling();
    if (MSBI::CMsgBusClient::startBehavior()) return true;
    trace(TCSI::TL_WARNING, "  confirm failed ----> itsCSwcMsgBusClient::startBehavior()");
    return false;
}

const char* CSwcMsgBusClient::getStateName() const { return chart_.getCurrentStateName("not started"); }

// Stops the controller's queue of changed parameters along with the notifications. Parameters
// already collected here are kept and go out once handling is enabled again.
void CSwcMsgBusClient::disableMsgBusHandling() {
    busHandlingEnabled_ = false;
    if (itsISewingController_ != nullptr) itsISewingController_->stopParameterChangedQueue();
}

void CSwcMsgBusClient::enableMsgBusHandling() {
    busHandlingEnabled_ = true;
    if (itsISewingController_ != nullptr) itsISewingController_->restartParameterChangedQueue();
}

// The periods and the hot-snapshot flag are stored first, so they are in place before messages are
// enabled. Without operations, the parameter observation is simply not switched on.
void CSwcMsgBusClient::allowMsgBus(uint16_t snapShotEnabledPeriod, uint16_t snapShotDisabledPeriod, bool hotSnapShot) {
    snapShotEnabledPeriod_ = snapShotEnabledPeriod;
    snapShotDisabledPeriod_ = snapShotDisabledPeriod;
    hotSnapShot_ = hotSnapShot;
    subscribe(1);
    if (operations_ != nullptr) operations_->enableParameterObservation(true);
    for (uint32_t type : kBusClientTypes) enable(type, true);
    msgBusAllowed_ = true;
}

// The forced notification must come before the unsubscribing, as it is the last chance to publish
// what has been collected. With handling disabled it sends nothing.
void CSwcMsgBusClient::disallowMsgBus() {
    forceNotification();
    if (isSubscribed()) unsubscribe();
    if (operations_ != nullptr) operations_->enableParameterObservation(false);
    msgBusAllowed_ = false;
}

// Dispatched at once instead of queued, so the publication is done on return. The active state
// decides whether the snapshot is modified too.
void CSwcMsgBusClient::forceNotification() {
    if (!busHandlingEnabled_) return;
    dispatchNow<toSWCForceNotification_CSwcMsgBusClient_Event>();
}

void CSwcMsgBusClient::notifyAbsoluteCoordsActive() { OMReactive::post(new evSwcEnterAbsoluteCoordsActive()); }

// Queued, so the change of state follows later. A running machine disables the snapshot;
// notifyMachineStopped() enables it again.
void CSwcMsgBusClient::notifyMachineStarted() { OMReactive::post(new evSWCDisableSnapshot()); }

void CSwcMsgBusClient::notifyMachineStopped() { OMReactive::post(new evSWCEnableSnapshot()); }

// Merges requests while an event is still waiting. Called with false, true and false before the
// event is handled, the first call posts it, the second sets the flag and the third leaves it set:
// the controller is notified once, with true.
void CSwcMsgBusClient::setRecalculateMaxDifferenceCoords(bool flag) {
    recalculatePending_ = recalculatePending_ || flag;
    if (nrOfInstances<evSwcReCalculateMaxDifferenceCoords>() != 0) return;
    OMReactive::post(new evSwcReCalculateMaxDifferenceCoords());
}

void CSwcMsgBusClient::addChangedParameter(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    changedParameters_.addParameter(parameter);
}

void CSwcMsgBusClient::addChangedParameter(const PARI::CParameter* parameter) {
    changedParameters_.addParameterObject(parameter);
}

// Drops everything collected but not yet published; without the clear, old entries could go out
// together with the new set.
void CSwcMsgBusClient::replaceChangedParameters(const PARI::IParameterSet& parameters) {
    changedParameters_.clear();
    parameters.copyTo(changedParameters_);
}

// An empty set sends nothing. The count is taken up front because the set is cleared before the
// trace is written, and the clearing keeps a parameter from being published twice.
void CSwcMsgBusClient::publishParameters() {
    const int32_t count = changedParameters_.getSize();
    if (count == 0) return;
    sendAll(changedParameters_);
    changedParameters_.clear();
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, "Parameters published with " + std::to_string(count) + " elements");
    }
}

// The check is repeated here because the hot-snapshot path reaches this method without a guard on
// the handling. The controller comes first, so parameters it adds during the call go out with the
// publication that follows.
void CSwcMsgBusClient::notifySnapshot() {
    if (!busHandlingEnabled_) return;
    if (itsISewingController_ != nullptr) itsISewingController_->modifySnapShot(-1, true);
    publishParameters();
}

void CSwcMsgBusClient::notifyParameters() {
    if (busHandlingEnabled_) publishParameters();
}

// Takes the snapshot only if none of the four conditions holds; a single true one, such as active
// tapering, suppresses it. The trace is written either way.
void CSwcMsgBusClient::notifyHotSnapshot() {
    if (itsISewingController_ != nullptr) {
        // All four are asked.
        const bool multiPatternMove = itsISewingController_->isMultiPatternMoveActive();
        const bool sewable = itsISewingController_->isCombinationSewable();
        const bool tapering = itsISewingController_->isTaperingActive();
        const bool lms = itsISewingController_->isLMSActive();
        if (!multiPatternMove && !sewable && !tapering && !lms) notifySnapshot();
    }
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_PROCESSING,
              "snapshot   forceHotSnapshotNotification()   myNotificationTimeOutSnapShotDisabledValue = " +
                  std::to_string(tracedPeriod_));
    }
}

// Returns true when the request must be dropped, after a warning that names it. Callers return at
// once, before they have disabled anything, so there is nothing to undo.
bool CSwcMsgBusClient::isRunningRefused(const char* what) {
    if (!itsISewingController_->isMachineRunning()) return false;
    trace(TCSI::TL_WARNING, std::string(" << ") + what + " >>  NOT allowed in running mode --> ignored!!!");
    return true;
}

// Start and bus handling are both held off while the combination changes, and released in reverse
// order: notifications resume first, and the machine may start only after the supplier restart has
// been marked as pending.
void CSwcMsgBusClient::onMsgSewLoadAndInsertCombination(const MSBI::CMsgSewLoadAndInsertCombination& message) {
    TCSI::CTraceScopeTimer timer(timeTrace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT,
                                 "SWC::CSwcMsgBusClient::onMsgSewLoadAndInsertCombination()");
    if (isRunningRefused("LoadAndInsertCombination")) return;
    itsISewingController_->disableStart();
    disableMsgBusHandling();
    {
        // The inner block limits this timer to the load itself, while the outer one measures the
        // whole handler.
        TCSI::CTraceScopeTimer loadTimer(timeTrace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT,
                                         "SWC::CSwcMsgBusClient::onMsgSewLoadAndInsertCombination()   "
                                         "itsCStitchManager->loadAndInsertPattern() selber");
        itsCStitchManager_->loadAndInsertPattern(message.getReader(), message.getInsertAfterIndex(),
                                                 itsISewingController_);
    }
    itsISewingController_->setRegularSupplierRestartPending(true);
    enableMsgBusHandling();
    itsISewingController_->enableStart();
}

// Same bracket as for the insert: refuse while running, hold off start and bus, change the
// combination, mark the restart, release.
void CSwcMsgBusClient::onMsgSewLoadCombinationAndReplacePattern(
    const MSBI::CMsgSewLoadCombinationAndReplacePattern& message) {
    TCSI::CTraceScopeTimer timer(timeTrace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT,
                                 "SWC::CSwcMsgBusClient::onMsgSewLoadCombinationAndReplacePattern()");
    if (isRunningRefused("LoadAndReplacePattern")) return;
    itsISewingController_->disableStart();
    disableMsgBusHandling();
    itsCStitchManager_->loadCombinationAndReplacePattern(message.getReader(), message.getReplaceIndex(),
                                                         itsISewingController_);
    itsISewingController_->setRegularSupplierRestartPending(true);
    enableMsgBusHandling();
    itsISewingController_->enableStart();
}

void CSwcMsgBusClient::onMsgSewRemovePatternFromCombination(const MSBI::CMsgSewRemovePatternFromCombination& message) {
    TCSI::CTraceScopeTimer timer(timeTrace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT,
                                 "SWC::CSwcMsgBusClient::onMsgSewRemovePatternFromCombination()");
    if (isRunningRefused("RemovePatternFromCombination")) return;
    itsISewingController_->disableStart();
    disableMsgBusHandling();
    // The pattern index is passed on as received, with no range check in this handler.
    itsCStitchManager_->removePatternFromCombination(message.getPatternIndex(), itsISewingController_);
    itsISewingController_->setRegularSupplierRestartPending(true);
    enableMsgBusHandling();
    itsISewingController_->enableStart();
}

void CSwcMsgBusClient::onMsgSWCLoadNewCombination(const SWCI::CMsgSWCLoadNewCombination& message) {
    loadNewCombination(message, "onMsgSWCLoadNewCombination()");
}

void CSwcMsgBusClient::onMsgSewLoadNewCombination(const SWCI::CMsgSWCLoadNewCombination& message) {
    loadNewCombination(message, "SWC::CSwcMsgBusClient::onMsgSewLoadNewCombination()");
}

// Shared by the typed and the bus variant, which differ only in the timer text. A failed load
// still refreshes the snapshot, marks the restart and enables the handling again.
void CSwcMsgBusClient::loadNewCombination(const SWCI::CMsgSWCLoadNewCombination& message, const char* timerText) {
    TCSI::CTraceScopeTimer timer(timeTrace.source(), TCSI::TL_INFO, TCSI::TC_DEFAULT, timerText);
    trace(TCSI::TL_INFO, " Combination changed due to \"MsgSewLoadNewCombination\"");
    if (isRunningRefused("LoadNewCombination")) return;
    disableMsgBusHandling();
    const bool loaded = itsCStitchManager_->loadNewCombination(message.getCombination(), itsISewingController_);
    itsISewingController_->refreshSnapShot();
    itsISewingController_->setRegularSupplierRestartPending(true);
    enableMsgBusHandling();
    // Only a successful load enables the start; after a failed one this handler leaves the start
    // state as it is.
    if (loaded) itsISewingController_->enableStart();
}

// Ignored without a trace while the machine runs. The length control mode is read before the reset
// and set again afterwards, so that it outlasts the reset.
void CSwcMsgBusClient::onMsgSewResetStitchSettings(const MSBI::CMsgSewResetStitchSettings& message) {
    if (itsISewingController_->isMachineRunning()) return;
    // -1 means there is no mode to restore: length measuring is missing, or the parameter is null
    // or has no numeric value.
    int32_t mode = -1;
    if (CSwcHelper::hasLengthMeasuringMode()) {
        ISewingController::ParameterPtr current =
            CSwcHelper::getUsp()->getControlInputParameter(kBusClientLengthControlMode, -1, -1, -1);
        if (!current.isNull() && current->hasNumericValue(PARI::CParameter::TEMP, true)) {
            mode = current->getValue(PARI::CParameter::TEMP, true)->asLong();
        }
    }
    const int32_t value = message.getOption();
    // Layer 1 includes layer 2: layer 1 with option 5 resets (1, 5) and then (2, 5), while layer 2
    // resets only (2, 5). Other layers reset nothing, yet the stitch and snapshot are still
    // updated below.
    switch (message.getLayer()) {
        case 1:
            itsCStitchManager_->resetStitchSettings(1, value);
            itsCStitchManager_->resetStitchSettings(2, value);
            break;
        case 2:
            itsCStitchManager_->resetStitchSettings(2, value);
            break;
        default:
            break;
    }
    if (mode >= 0 && operations_ != nullptr) operations_->setLengthControlMode(mode);
    itsISewingController_->updateCurrentStitch(-1, false);
    itsISewingController_->refreshSnapShot();
}

// Passed straight on, without a check for a running machine and without holding off the start.
void CSwcMsgBusClient::onMsgSewRewindToStart(const MSBI::CMsgSewRewindToStart&) { itsCStitchManager_->rewindToStart(); }

// Nothing in the combination is replaced, so no restart is marked and bus handling stays on; only
// the start is held off while the writer is in use.
void CSwcMsgBusClient::onMsgSewSaveCombination(const MSBI::CMsgSewSaveCombination& message) {
    itsISewingController_->disableStart();
    itsCStitchManager_->saveCombination(message.getWriter());
    itsISewingController_->enableStart();
}

void CSwcMsgBusClient::onMsgSewSaveStitchSettings(const MSBI::CMsgSewSaveStitchSettings&) {
    itsISewingController_->disableStart();
    itsCStitchManager_->saveStitchSettings();
    itsISewingController_->enableStart();
}

// The processor may be absent; then just the data source is left unchanged. The stitch is updated
// before the snapshot, so that the refresh follows the new source.
void CSwcMsgBusClient::onMsgPARResetParameterToFactory(const PARI::CMsgPARResetParameterToFactory& message) {
    if (USPI::IUniversalSewingProcessor* usp = itsISewingController_->getItsIUniversalSewingProcessor()) {
        usp->setStitchDataSource(message.getAppScope());
    }
    itsISewingController_->updateCurrentStitch(-1, false);
    itsISewingController_->refreshSnapShot();
}

}  // namespace SWC
