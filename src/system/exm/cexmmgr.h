#pragma once
// The exception manager ("EXM", priority 5): logs every exception by its
// severity, hands it to the registered handlers and the bus through the
// registration server, reports fatal ones to the system manager, and watches
// the pools, the heap and the serial devices' receive buffers.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "exm/cheapobserver.h"
#include "exmi/iexmmgr.h"

namespace EXM {

class CRegistrationServer;

// Types never logged: condition violation, thread break, thread run-out, main drive blocked.
bool isLoggedType(int32_t type);
// Trace level of a severity: 0 -> 3, 1 -> 2, 2 -> 1, any other -> 4.
int32_t levelOfSeverity(int32_t severity);

constexpr int32_t kMemoryPoolEmptyType = 10;
constexpr int32_t kLowMemoryType = 31;

class CExmMGR : public EXMI::IExmMGR {
public:
    // Parameters with at least this many live instances are listed when a pool runs empty.
    static constexpr uint32_t kParamInstancesListed = 50;
    static constexpr uint16_t kLastParameterId = 684;
    // Below this distance to the allocator's limit the heap counts as used up.
    static constexpr uint32_t kOutOfMemoryMargin = 100000;

    // Installs the pool, abort, hook and low-memory callbacks.
    CExmMGR();
    // Removes them again.
    ~CExmMGR() override;
    CExmMGR(const CExmMGR&) = delete;
    CExmMGR& operator=(const CExmMGR&) = delete;

    uint32_t getDefaultPriority() const override { return 5; }
    // Makes the registration server on the manager's thread.
    void doCreateSubSystem() override;
    // Decides once whether exceptions are announced on the bus.
    bool doResolveRelations() override;
    bool doReadConfiguration() override { return true; }
    // Starts the server and hands it the registrations made so far.
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;
    void onFatalError() override;

    bool isLowMemory() override { return lowMemory_.load(); }
    void registerExceptionHandler(EXMI::IExceptionHandler* handler) override;
    void registerFatalErrorListener(EXMI::IFatalErrorListener* listener) override;
    void throwException(EXMI::IException* exception) override;
    void unregisterExceptionHandler(EXMI::IExceptionHandler* handler) override;
    void unregisterFatalErrorListener() override;

    CRegistrationServer* getRegistrationServer() const { return server_.load(); }
    const CHeapObserver& getHeapObserver() const { return heapObserver_; }

    // The manager the memory hooks reach; null while none exists.
    static CExmMGR* getManager();

    // The hooks, as installed.
    static void onPoolLow(const char* poolName, int32_t freeCount);
    static void onPoolEmpty(const char* poolName, int32_t value);
    static void onSerialOverflow();
    static void onAbort(const void* programAddress, const void* threadName);
    static void onLowMemory(uint32_t limit, uint32_t used);

private:
    void post(bool registration, EXMI::IExceptionHandler* handler);
    static void reportFailure();
    static void dumpParameterInstances();

    std::mutex lock_;
    CHeapObserver heapObserver_;
    std::atomic<bool> lowMemory_{false};
    std::atomic<CRegistrationServer*> server_{nullptr};
    // Registrations (true) and unregistrations made before the server runs, in order.
    std::vector<std::pair<bool, EXMI::IExceptionHandler*>> pending_;
    bool serverRunning_ = false;
};

}  // namespace EXM
