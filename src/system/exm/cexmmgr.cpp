/*
 * Turns failures from the pools, the heap, the serial devices and the abort handler into trace
 * entries, and most of them into exceptions or events. Static hooks find the manager through
 * gManager; throwException() logs on the calling thread and posts the exception to the
 * registration server, which calls the handlers later on its own thread. Registrations made before
 * doInitialize() wait in pending_ and are then posted in order. lock_ guards that hand-over, while
 * the atomics let hooks run on other threads without it.
 */
#include "exm/cexmmgr.h"

#include <cstdint>

#include "exm/cregistrationserver.h"
#include "exm/exmtrace.h"
#include "exmi/cexceptioninfo.h"
#include "exmi/ctqx_memorypoolempty.h"
#include "exmi/ctqx_memorypoollow.h"
#include "exmi/ctqx_serialbufferoverflow.h"
#include "exmi/iexception.h"
#include "exmi/ifatalerrorlistener.h"
#include "fatal/assertionfailed.h"
#include "framework/omwaitingevent.h"
#include "iopi/cexceptionhandlerregistry.h"
#include "mmu/cuntypedmempool.h"
#include "msbi/imsgbusmgr.h"
#include "ossi/globalallocation.h"
#include "ossi/iosservicemgr.h"
#include "pari/cparameter.h"
#include "pari/cparaminfo.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "tcsi/itracecontroller.h"

namespace EXM {

namespace {

std::atomic<CExmMGR*> gManager{nullptr};
std::atomic<EXMI::IFatalErrorListener*> gListener{nullptr};

// The lines handed to the fatal-error listener; they only grow.
struct MessageLines {
    std::mutex mutex;
    std::vector<const char*> lines;
};
MessageLines& messageLines() {
    // Never destroyed, so a failure reported during static destruction still finds a usable mutex
    // and vector.
    static MessageLines* lines = new MessageLines();  // lives until exit
    return *lines;
}

void tellListener(std::initializer_list<const char*> added) {
    EXMI::IFatalErrorListener* listener = gListener.load();
    if (listener == nullptr) return;
    MessageLines& lines = messageLines();
    // Held across notify(), so that no other thread grows the list while the listener reads it.
    // The mutex is not recursive: a listener must not cause another notification from within
    // notify().
    std::lock_guard<std::mutex> guard(lines.mutex);
    for (const char* line : added) lines.lines.push_back(line);
    listener->notify(lines.lines);
}

std::atomic<bool> gInAbort{false};
std::atomic<bool> gInLowMemory{false};
// Each raised once.
OMWaitingEvent gLowMemoryRaised;
OMWaitingEvent gOutOfMemoryRaised;

void emptyHook() {}

// Registered with this file's static initialisation instead of in the constructor, so it does not
// depend on a manager; without one, onSerialOverflow() only traces.
const bool kSerialOverflowRegistered = [] {
    IOPI::CExceptionHandlerRegistry::registerHandler(IOPI::CExceptionHandlerRegistry::kSerialBufferOverflow,
                                                     &CExmMGR::onSerialOverflow);
    return true;
}();

}  // namespace

bool isLoggedType(int32_t type) { return type != 8 && type != 19 && type != 20 && type != 28; }

int32_t levelOfSeverity(int32_t severity) {
    switch (severity) {
        case EXMI::IException::WARNING:
            return TCSI::TL_WARNING;
        case EXMI::IException::ERROR:
            return TCSI::TL_ERROR;
        case EXMI::IException::FATAL:
            return TCSI::TL_FATAL_ERROR;
        default:
            return TCSI::TL_INFO;
    }
}

CExmMGR::CExmMGR() : heapObserver_(trace.source().getId()) {
    (void)kSerialOverflowRegistered;
    // Set before the callbacks are installed, so that a hook which fires at once already finds its
    // manager.
    gManager.store(this);
    // Room for 30 lines is taken early, so that the first reports of a failure need no heap for
    // the list.
    messageLines().lines.reserve(30);
    MMU::CUntypedMemPool::setPoolLowCallback(&CExmMGR::onPoolLow);
    MMU::CUntypedMemPool::setPoolEmptyCallback(&CExmMGR::onPoolEmpty);
    if (OSSI::IOSServiceMGR* service = OSSI::IOSServiceMGR::instance()) {
        service->setAbortHandler(&CExmMGR::onAbort);
        service->setHook(&emptyHook);
    }
    OSSI::setLowMemoryCallback(&CExmMGR::onLowMemory);
}

CExmMGR::~CExmMGR() {
    CExmMGR* self = this;
    // Cleared first, so that hooks firing during the rest of the destructor find no manager. The
    // exchange happens only if gManager still points to this object; a manager made later stays
    // reachable.
    gManager.compare_exchange_strong(self, nullptr);
    if (EXMI::IExmMGR::instance() == this) EXMI::IExmMGR::clearInstance();
    delete server_.exchange(nullptr);
    MMU::CUntypedMemPool::setPoolLowCallback(nullptr);
    MMU::CUntypedMemPool::setPoolEmptyCallback(nullptr);
    if (OSSI::IOSServiceMGR* service = OSSI::IOSServiceMGR::instance()) {
        service->setAbortHandler(nullptr);
        service->setHook(nullptr);
    }
    OSSI::setLowMemoryCallback(nullptr);
}

CExmMGR* CExmMGR::getManager() { return gManager.load(); }

void CExmMGR::doCreateSubSystem() {
    TQX_CHECK(server_.load() == nullptr);
    server_.store(new CRegistrationServer(getThread()));
}

bool CExmMGR::doResolveRelations() {
    CRegistrationServer* server = server_.load();
    TQX_CHECK(server != nullptr);
    server->setBusAvailable(MSBI::IMsgBusMGR::instance() != nullptr);
    return true;
}

void CExmMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    CRegistrationServer* server = server_.load();
    TQX_CHECK(server != nullptr);
    // Held until serverRunning_ is set: a registration from another thread either gets into
    // pending_ before the loop or is posted after it, so none is lost or overtakes an earlier one.
    std::lock_guard<std::mutex> guard(lock_);
    // If the start fails, pending_ is kept and serverRunning_ stays false, so later registrations
    // go on being collected.
    if (!server->startBehavior()) {
        token->confirmFailed();
        return;
    }
    // Queued behind the start, in the order they were made.
    for (const auto& [registration, handler] : pending_) post(registration, handler);
    pending_.clear();
    serverRunning_ = true;
}

void CExmMGR::doTerminate() {
    if (CRegistrationServer* server = server_.load()) server->post(new evEXMTerminate());
}

void CExmMGR::onFatalError() { tellListener({"!!! Fatal Error !!!"}); }

void CExmMGR::post(bool registration, EXMI::IExceptionHandler* handler) {
    CRegistrationServer* server = server_.load();
    if (registration) {
        server->post(new evEXMRegister(handler));
    } else {
        server->post(new evEXMUnregister(handler));
    }
}

void CExmMGR::registerExceptionHandler(EXMI::IExceptionHandler* handler) {
    TQX_CHECK(handler != nullptr);
    // The same lock as in doInitialize(), so the choice between posting and collecting cannot
    // become outdated halfway.
    std::lock_guard<std::mutex> guard(lock_);
    if (serverRunning_) {
        post(true, handler);
    } else {
        pending_.emplace_back(true, handler);
    }
}

void CExmMGR::unregisterExceptionHandler(EXMI::IExceptionHandler* handler) {
    TQX_CHECK(handler != nullptr);
    std::lock_guard<std::mutex> guard(lock_);
    if (serverRunning_) {
        post(false, handler);
    } else {
        pending_.emplace_back(false, handler);
    }
}

void CExmMGR::registerFatalErrorListener(EXMI::IFatalErrorListener* listener) {
    std::lock_guard<std::mutex> guard(lock_);
    gListener.store(listener);
}

void CExmMGR::unregisterFatalErrorListener() {
    std::lock_guard<std::mutex> guard(lock_);
    gListener.store(nullptr);
}

void CExmMGR::throwException(EXMI::IException* exception) {
    TQX_CHECK(exception != nullptr);
    // Keeps the exception alive for this call. The propagate event takes a reference of its own,
    // so the release at the end does not take the exception away from the handlers.
    exception->addRef();
    const int32_t type = exception->getType();
    const int32_t severity = exception->getSeverity();
    const bool logged = isLoggedType(type);
    if (logged) {
        TCSI::CTraceWriterPtr writer = trace.writer(levelOfSeverity(severity));
        if (BTI::ITypedWriter* out = writer.get()) {
            *out << "Exception: " << EXMI::CExceptionInfo::getName(type) << " Info: " << exception->getText();
        }
        // Lets go of the writer, so that this entry is not still open when
        // dumpParameterInstances() asks for writers of its own.
        writer = TCSI::CTraceWriterPtr();
        if (type == kMemoryPoolEmptyType) dumpParameterInstances();
    }
    bool drainWanted = true;
    if (severity == EXMI::IException::FATAL) {
        // Reported directly on the calling thread, before the handlers hear of the exception. A
        // fatal exception also requests no drain of the trace.
        reportFailure();
        drainWanted = false;
    }
    if (CRegistrationServer* server = server_.load()) {
        server->post(new evEXMPropagate(exception));
        // Queued behind the exception, and the server throttles it; without a server the trace is
        // drained right here on the calling thread.
        if (logged && drainWanted) server->post(new evEXMDrainTrace());
    } else if (logged && drainWanted) {
        if (TCSI::ITraceController* controller = getTraceController()) controller->drain();
    }
    exception->release();
}

void CExmMGR::dumpParameterInstances() {
    // Tries the ids 0 to 684 and stops as soon as warnings are switched off for this source. An id
    // with 49 instances is skipped, one with 50 is listed.
    for (uint16_t id = 0; id <= kLastParameterId && trace.isEnabled(TCSI::TL_WARNING); ++id) {
        const uint32_t count = PARI::CParameter::getInstanceCount(id);
        if (count < kParamInstancesListed) continue;
        TCSI::CTraceWriterPtr writer = trace.writer(TCSI::TL_WARNING);
        if (BTI::ITypedWriter* out = writer.get()) {
            *out << "Param: " << PARI::CParamInfo::getName(id) << " Instances: " << count;
        }
    }
}

// The system goes into its fatal-error state.
void CExmMGR::reportFailure() {
    // Does nothing when there is no system manager or when it does not implement IManagerCB, since
    // the cast then gives null.
    if (auto* callback = dynamic_cast<SYMI::IManagerCB*>(SYMI::ISystemMGR::findInstance())) callback->confirmFailed();
}

void CExmMGR::onPoolLow(const char* poolName, int32_t freeCount) {
    trace(TCSI::TL_WARNING, std::string("MemoryPoolLow: ") + (poolName != nullptr ? poolName : ""));
    if (CExmMGR* manager = getManager()) manager->throwException(new EXMI::CTQX_MemoryPoolLow(poolName, freeCount));
}

void CExmMGR::onPoolEmpty(const char* poolName, int32_t /*value*/) {
    trace(TCSI::TL_ERROR, std::string("MemoryPoolEmpty: ") + (poolName != nullptr ? poolName : ""));
    if (CExmMGR* manager = getManager()) manager->throwException(new EXMI::CTQX_MemoryPoolEmpty(poolName));
}

void CExmMGR::onSerialOverflow() {
    trace(TCSI::TL_ERROR, "RS232 BufferOverflow");
    if (CExmMGR* manager = getManager()) {
        manager->throwException(new EXMI::CTQX_SerialBufferOverflow("RS232 BufferOverflow", EXMI::IException::ERROR));
    }
}

void CExmMGR::onAbort(const void* programAddress, const void* threadName) {
    // An abort that arrives while the listener or the system manager is being told returns at
    // once, which prevents endless recursion.
    if (gInAbort.exchange(true)) return;
    const char* name = threadName != nullptr ? static_cast<const char*>(threadName) : "";
    tellListener({"ABORT handler called! Current Thread:", name});
    reportFailure();
    gInAbort.store(false);
    trace(TCSI::TL_FATAL_ERROR, "ABORT handler called:");
    {
        // The inner scope ends this entry before the writer for the next one is requested.
        TCSI::CTraceWriterPtr writer = trace.writer(TCSI::TL_FATAL_ERROR);
        if (BTI::ITypedWriter* out = writer.get()) *out << "current Thread: " << name;
    }
    TCSI::CTraceWriterPtr writer = trace.writer(TCSI::TL_FATAL_ERROR);
    // The cast keeps the low 32 bits of the address.
    if (BTI::ITypedWriter* out = writer.get()) {
        *out << "current PC: " << static_cast<uint32_t>(reinterpret_cast<uintptr_t>(programAddress));
    }
}

void CExmMGR::onLowMemory(uint32_t limit, uint32_t used) {
    CExmMGR* manager = getManager();
    // A call that comes in while another is still at work is dropped, including one caused by the
    // posting itself.
    if (manager == nullptr || gInLowMemory.exchange(true)) return;
    // Never reset in this class: once set, isLowMemory() stays true for the manager's lifetime.
    manager->lowMemory_.store(true);
    // With a limit of 1,000,000, a use of 900,000 is still low memory and 900,001 is out of
    // memory. Adding the margin to used avoids the wrap-around that limit minus margin would have
    // for a limit below 100,000.
    const bool outOfMemory = used + kOutOfMemoryMargin > limit;
    OMWaitingEvent& raised = outOfMemory ? gOutOfMemoryRaised : gLowMemoryRaised;
    if (CRegistrationServer* server = manager->server_.load()) {
        // Only an event is posted here; raiseMemoryException() creates the exception on the
        // server's thread, outside this callback.
        raised.post<evEXMLowMemory>(*server, outOfMemory);
    }
    gInLowMemory.store(false);
}

}  // namespace EXM
