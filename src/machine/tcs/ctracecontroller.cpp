/*
 * Chooses where trace records go and carries out the commands of the host's monitor. Port
 * callbacks and callers on other threads queue events, the state chart handles them on the
 * controller's thread, and callers that need the outcome wait on an event flag for up to 2000 ms.
 * getTraceSink works on the caller's thread instead and decides from connected_, the number of
 * pending connection failures and the trace port. The ports are plain pointers set without a lock,
 * so setPorts belongs before the start of the behaviour.
 */
#include "tcs/ctracecontroller.h"

#include <utility>

#include "fatal/assertionfailed.h"
#include "ossi/iosservicemgr.h"
#include "platform/thread.h"
#include "spdi/iprotokollport.h"
#include "spdi/iserialprotokollmgr.h"
#include "tcs/clogcontroller.h"
#include "tcs/clogtofilecontroller.h"
#include "tcs/clogtofilewriter.h"
#include "tcs/clogwriter.h"
#include "tcs/tcsevents.h"
#include "tcs/tcstrace.h"
#include "tcsi/cobservablesadmin.h"
#include "tcsi/ctracewriter.h"
#include "thm/cthreadmgr.h"

namespace TCS {

namespace {

using WriterPtr = MMU::CGenericRcPtr<BTI::ITypedWriter>;

constexpr const char* kAsterisks = "*********************************************************";
// Both texts end in a newline because sendFrame puts the closing asterisks directly behind them.
constexpr const char* kLogStart = "*** Trace Log File                                    ***\n";
constexpr const char* kLogEnd = "*** Trace Log End                                     ***\n";

// Keeps a second report out while the first is being made.
std::atomic<bool> gReporting{false};

// Microseconds, as the divisions in getUptime show.
int64_t now() {
    int64_t stamp = 0;
    OSSI::getTimeStamp(stamp);
    return stamp;
}

}  // namespace

// Builds the whole chart before handing its root to the framework, then creates and starts the
// stored log on the same thread. A null thread is fatal.
CTraceController::CTraceController(OMThread* thread)
    : OMReactive(thread), startTime_(now()), version_(VER::CVersionInfo::application()) {
    TQX_CHECK(thread != nullptr);
    trace.source();
    using C = CTraceController;
    auto working = chart_.orState("Working");
    auto newStarting = chart_.leaf("newStarting", working).entry(&C::initLogToFile).timeout(kStartingMs);
    auto disconnected = chart_.leaf("Disconnected", working).entry(&C::enterDisconnected);
    auto connected = chart_.leaf("Connected", working).entry(&C::enterConnected);
    auto assertionFailed = chart_.leaf("AssertionFailed", working);

    // After sendAssertion the chart stays in AssertionFailed until the monitor port reports a
    // record as sent; that report is what releases the waiting reportAssertion.
    chart_.on<evTCSAssertionFailed>(connected)
        .action([](C& o, evTCSAssertionFailed& e) { o.sendAssertion(e); })
        .to(assertionFailed);
    chart_.on<evTCSConnectionFailed>(connected).to(disconnected);
    chart_.on<evTCSMonitorReceived>(connected).action(&C::handleMonitorCommand);
    // Going back to Connected runs enterConnected again, so the stored log, which by now includes
    // the assertion, is sent to the host unless a connection failure is pending or there is no
    // trace port.
    chart_.on<evTCSMonitorSent>(assertionFailed).action([](C& o) { o.assertionDone_.signal(); }).to(connected);
    chart_.on<evTCSMonitorReceived>(assertionFailed).action(&C::handleMonitorCommand);
    chart_.onTimeout(newStarting).to(disconnected);
    chart_.on<evTCSMonitorReceived>(newStarting).action(&C::handleMonitorCommand).to(connected);
    // Any monitor record shows that a host is there. The command is carried out before Connected
    // is entered, so its answer is written ahead of the stored log.
    chart_.on<evTCSMonitorReceived>(disconnected).action(&C::handleMonitorCommand).to(connected);

    // Serves the states that have no assertion transition of their own. Nothing is sent to the
    // host here, so the reporter is released as soon as the assertion is logged.
    chart_.on<evTCSAssertionFailed>(working).action([](C& o, evTCSAssertionFailed& e) {
        o.logAssertion(e);
        o.assertionDone_.signal();
    });
    // A repeated event finds the pointer set and does nothing. The pointer is stored after
    // startBehavior, so other threads see either null or a started controller.
    chart_.on<evTCSInitLogToFileController>(working).action([](C& o) {
        if (o.logToFile_.load() != nullptr) return;
        auto* controller = new CLogToFileController(o.getThread());
        controller->startBehavior();
        o.logToFile_.store(controller);
    });
    chart_.on<evTCSDrain>(working).action([](C& o) {
        o.log_->flush();
        o.drainDone_.signal();
    });
    chart_.on<evTCSLogSnapshot>(working).action([](C& o, evTCSLogSnapshot& e) {
        o.log_->getSnapshot(*e.entries);
        o.snapshotDone_.signal();
    });
    newStarting_ = newStarting.get();
    disconnected_ = disconnected.get();
    connected_state_ = connected.get();
    assertionFailed_ = assertionFailed.get();
    setRootState(chart_.getRoot());

    // The stored log keeps working with admin_, which is declared before log_ and therefore
    // outlives it.
    log_ = std::make_unique<CLogController>(&admin_, thread);
    TQX_CHECK(log_->startBehavior());
}

// The ports are closed through their manager while they still exist, then deleted: the controller
// owns them, but not the manager. The exchange leaves logToFile_ null before the object goes.
CTraceController::~CTraceController() {
    if (protocol_ != nullptr) {
        if (monitorPort_ != nullptr) protocol_->closePort(monitorPort_);
        if (tracePort_ != nullptr) protocol_->closePort(tracePort_);
    }
    delete monitorPort_;
    delete tracePort_;
    log_.reset();
    delete logToFile_.exchange(nullptr);
}

void CTraceController::setPorts(SPDI::ISerialProtokollMGR* protocol, SPDI::IProtokollPort* monitor,
                                SPDI::IProtokollPort* trace) {
    protocol_ = protocol;
    monitorPort_ = monitor;
    tracePort_ = trace;
}

const char* CTraceController::getStateName() const {
    if (newStarting_->isActive()) return "newStarting";
    if (disconnected_->isActive()) return "Disconnected";
    if (connected_state_->isActive()) return "Connected";
    if (assertionFailed_->isActive()) return "AssertionFailed";
    return "";
}

bool CTraceController::isOwnThread() const {
    return getThread() != nullptr && getThread()->getOsThreadId() == platform::Thread::currentId();
}

// Posts to the controller itself, so the log-to-file controller is created by the handler in
// Working and not inside the entry action.
void CTraceController::initLogToFile() { post(new evTCSInitLogToFileController); }

// Drops the thresholds a host may have set. The signal frees a waitForSync caller when no host has
// shown up by the end of the starting time.
void CTraceController::enterDisconnected() {
    admin_.resetAllThresholds();
    sync_.signal();
    connected_.store(false);
}

// connected_ turns true last, so on a first connection records made during the dump go to the
// stored log and not between the frames on the trace port. A failure still waiting in the queue
// suppresses the dump.
void CTraceController::enterConnected() {
    if (evTCSConnectionFailed::live() == 0 && tracePort_ != nullptr) sendStoredLog();
    connected_.store(true);
}

void CTraceController::logAssertion(evTCSAssertionFailed& event) {
    log_->logAssertion(event.threadId, event.file, event.line);
}

// Logs first, so the assertion is kept even without a monitor port. The record is number 5, thread
// id, file and line; a null file goes out as an empty string.
void CTraceController::sendAssertion(evTCSAssertionFailed& event) {
    logAssertion(event);
    if (monitorPort_ == nullptr) return;
    WriterPtr writer = monitorPort_->getWriter();
    *writer << static_cast<uint32_t>(5) << event.threadId << std::string(event.file != nullptr ? event.file : "")
            << event.line;
    writer->flush();
}

// Sends three lines as one record: asterisks, the text, asterisks. It uses tracePort_ unchecked,
// so callers test it first.
void CTraceController::sendFrame(const char* line) {
    TCSI::CTraceWriter record(trace.source().getId(), TCSI::TL_INFO, TCSI::TC_MASTER, tracePort_->getWriter());
    std::string head(kAsterisks);
    head += '\n';
    record << head.c_str() << line << kAsterisks;
}

void CTraceController::sendStoredLog() {
    sendFrame(kLogStart);
    {
        WriterPtr writer = tracePort_->getWriter();
        log_->dumpTo(*writer);
        writer->flush();
    }
    sendFrame(kLogEnd);
}

void CTraceController::handleMonitorCommand() {
    if (monitorPort_ == nullptr) return;
    // Every record waiting now: one whose event could not be posted is not left behind.
    for (;;) {
        MMU::CGenericRcPtr<BTI::ITypedReader> reader = monitorPort_->getReader();
        if (reader.isNull()) return;
        handleCommand(*reader);
    }
}

// Runs with a monitor port present, as handleMonitorCommand has checked. Arguments are read
// completely before they are used, so a command that is too short is traced and changes nothing.
void CTraceController::handleCommand(BTI::ITypedReader& reader) {
    uint32_t command = 0;
    reader >> command;
    if (!reader.isValid()) {
        trace(TCSI::TL_ERROR, "Monitor record without a command ignored");
        return;
    }
    // One answer is one record: its number, whatever the body writes, then the flush. Answer
    // numbers differ from command numbers; command 1, for example, is answered with record 3.
    auto answer = [&](uint32_t number, auto&& body) {
        WriterPtr writer = monitorPort_->getWriter();
        *writer << number;
        body(*writer);
        writer->flush();
    };
    switch (command) {
        // Three records come from one writer, each ended by its flush: 1 with version and sources,
        // 2 with the threads, 3 with the observables. Without a thread manager record 2 still goes
        // out, holding just its number.
        case 0: {
            WriterPtr writer = monitorPort_->getWriter();
            *writer << static_cast<uint32_t>(1) << version_.toLongString();
            admin_.writeSources(*writer);
            writer->flush();
            *writer << static_cast<uint32_t>(2);
            if (THM::CThreadMgr* threads = THM::CThreadMgr::findInstance()) threads->dumpThreads(*writer);
            writer->flush();
            *writer << static_cast<uint32_t>(3);
            TCSI::CObservablesAdmin::instance()->writeValues(*writer);
            writer->flush();
            break;
        }
        case 1:
            answer(3, [](BTI::ITypedWriter& w) { TCSI::CObservablesAdmin::instance()->writeValues(w); });
            break;
        case 2:
            answer(4, [](BTI::ITypedWriter& w) { TCSI::CObservablesAdmin::instance()->writeReactives(w); });
            break;
        case 3: {
            uint32_t id = 0;
            uint32_t level = 0;
            reader >> id >> level;
            if (!reader.isValid()) {
                trace(TCSI::TL_ERROR, "Monitor command 3 too short, ignored");
                return;
            }
            admin_.setSourceThreshold(id, static_cast<int32_t>(level));
            break;
        }
        case 4: {
            uint32_t level = 0;
            reader >> level;
            if (!reader.isValid()) {
                trace(TCSI::TL_ERROR, "Monitor command 4 too short, ignored");
                return;
            }
            admin_.setAllThresholds(static_cast<int32_t>(level));
            break;
        }
        case 5:
            admin_.resetAllThresholds();
            break;
        // The owners are looked up only when warnings are enabled and a trace port and thread
        // manager exist. The signal lies outside that condition, so waitForSync is released
        // whether or not there was something to report.
        case 6: {
            std::string text;
            THM::CThreadMgr* threads = THM::CThreadMgr::findInstance();
            if (trace.isEnabled(TCSI::TL_WARNING) && tracePort_ != nullptr && threads != nullptr &&
                threads->reportUnconfiguredOwners(text)) {
                TCSI::CTraceWriter record(trace.source().getId(), TCSI::TL_WARNING, TCSI::TC_DEFAULT,
                                          tracePort_->getWriter());
                record << text;
            }
            sync_.signal();
            break;
        }
        case 7:
            if (tracePort_ != nullptr) sendStoredLog();
            break;
        // The answer is the bare number 6.
        case 8:
            answer(6, [](BTI::ITypedWriter&) {});
            break;
        default:
            trace(TCSI::TL_ERROR, "Unknown monitor command " + std::to_string(command) + " ignored");
            break;
    }
}

// The live count also steers getTraceSink: from the moment a failure event exists until it is
// consumed, records go to the stored log, although connected_ may still be true. Ten pending
// events are enough; an event that send refuses is still owned here and deleted.
void CTraceController::onConnectionFailed() {
    if (evTCSConnectionFailed::live() >= kMaxPendingFailures) return;
    auto* event = new evTCSConnectionFailed;
    if (!send(event)) delete event;
}

// With eight events alive no further one is made, which keeps within the pool. The record itself
// stays at the port, where a run of handleMonitorCommand takes everything waiting.
void CTraceController::onMonitorReceived() {
    if (evTCSMonitorReceived::live() >= evTCSMonitorReceived::kPoolSize) return;
    auto* event = new evTCSMonitorReceived;
    if (!send(event)) delete event;
}

void CTraceController::onMonitorSent() {
    auto* event = new evTCSMonitorSent;
    if (!send(event)) delete event;
}

// True once the controller's thread has flushed the stored log, false when that takes longer than
// 2000 ms.
bool CTraceController::drain() {
    post(new evTCSDrain);
    return drainDone_.wait(kWaitMs) == platform::EventFlag::kSignalled;
}

// The controller's thread fills the caller's vector directly while the caller waits. On the
// controller's own thread the vector stays as it was.
void CTraceController::getLogSnapshot(std::vector<TCSI::CTraceLogEntry>& entries) {
    if (isOwnThread()) return;  // it would wait for itself
    post(new evTCSLogSnapshot(&entries));
    snapshotDone_.wait(kWaitMs);
}

// A report made while another is in progress, from whichever thread, returns at once without being
// logged. The event keeps the file pointer without copying the text, and may outlast a wait that
// timed out, so the text must live on after the call, as a string literal does.
void CTraceController::reportAssertion(uint32_t threadId, const char* file, int32_t line) {
    if (gReporting.exchange(true)) return;
    auto* event = new evTCSAssertionFailed(threadId, file, line);
    if (send(event)) {
        assertionDone_.wait(kWaitMs);
    } else {
        delete event;
    }
    gReporting.store(false);
}

bool CTraceController::waitForSync() { return sync_.wait(kWaitMs) == platform::EventFlag::kSignalled; }

MMU::CGenericRcPtr<BTI::ITypedWriter> CTraceController::createLogToFileWriter(const char* fileName) {
    return WriterPtr(new CLogToFileWriter(fileName, logToFile_.load()));
}

// The writer holds a bare pointer to the stored log and uses it even in its destructor, so it has
// to be gone before this controller is.
MMU::CGenericRcPtr<BTI::ITypedWriter> CTraceController::createLogWriter() {
    return WriterPtr(new CLogWriter(log_.get()));
}

// May be called from any thread; the choice holds for the writer returned, not for later ones.
MMU::CGenericRcPtr<BTI::ITypedWriter> CTraceController::getTraceSink() {
    if (connected_.load() && evTCSConnectionFailed::live() == 0 && tracePort_ != nullptr) {
        return tracePort_->getWriter();
    }
    return createLogWriter();
}

// An elapsed time of 3250900 gives 3 seconds and 250 milliseconds; the last 900 microseconds are
// cut off, not rounded.
void CTraceController::getUptime(uint32_t& seconds, uint32_t& milliseconds) {
    const int64_t elapsed = now() - startTime_;
    seconds = static_cast<uint32_t>(elapsed / 1000000);
    milliseconds = static_cast<uint32_t>((elapsed % 1000000) / 1000);
}

// False as well while the log-to-file controller has not been created yet.
bool CTraceController::isLogToFileEnabled() {
    CLogToFileController* controller = logToFile_.load();
    return controller != nullptr && controller->isEnabled();
}

}  // namespace TCS
