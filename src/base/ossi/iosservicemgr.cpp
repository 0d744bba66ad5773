/*
 * Routes process-wide service calls through a table of function pointers and keeps one published
 * service object. The long constructor fills the table; from then on the free functions and the
 * two static count functions load their slot and call through it, without needing the object.
 * Publishing is a separate step: setInstance makes the object reachable by instance(), and
 * deleteInstance takes it back and destroys it, leaving the table filled.
 */
#include "ossi/iosservicemgr.h"

#include "fatal/assertionfailed.h"

namespace OSSI {

namespace {

constexpr const char* kFile = "ossi\\defaultconfig\\iosservicemgr";

// The table outlives every service object: statics destroyed after the
// service may still count references and return pool blocks.
struct Slots {
    std::atomic<GetTimeStampFunc> getTimeStamp{nullptr};
    std::atomic<GetElapsedTimeFunc> getElapsedTime{nullptr};
    std::atomic<GetTimeDifferenceFunc> getTimeDifference{nullptr};
    std::atomic<GetCurrentTimeFunc> getCurrentTime{nullptr};
    std::atomic<PutRingIndexFunc> putRingIndex{nullptr};
    std::atomic<GetRingIndexFunc> getRingIndex{nullptr};
    std::atomic<InterlockedFunc> interlockedIncrement{nullptr};
    std::atomic<InterlockedFunc> interlockedDecrement{nullptr};
    std::atomic<CountFunc> incrementCount16{nullptr};
    std::atomic<CountFunc> decrementCount16{nullptr};
    std::atomic<IsLockBypassedFunc> isLockBypassed{nullptr};
};
// Constant-initialised, so a hook called from another file's static constructor reads a proper
// null, and no later initialisation wipes pointers already stored.
constinit Slots gSlots;
constinit std::atomic<IOSServiceMGR*> gInstance{nullptr};

// The line is the calling hook's __LINE__, so the failure report tells which hook had no function.
// The acquire load pairs with the constructor's release stores.
template <typename F>
F installed(const std::atomic<F>& slot, int32_t line) {
    F f = slot.load(std::memory_order_acquire);
    if (f == nullptr) ::assertionFailed(kFile, line);
    return f;
}

}  // namespace

bool getTimeStamp(int64_t& value) { return installed(gSlots.getTimeStamp, __LINE__)(value); }

double getElapsedTime(int64_t start, int64_t end) { return installed(gSlots.getElapsedTime, __LINE__)(start, end); }

void getTimeDifference(const TimeStamp& start, const TimeStamp& end, TimeStamp& result) {
    installed(gSlots.getTimeDifference, __LINE__)(start, end, result);
}

TimeStamp& getCurrentTime(TimeStamp& result) { return installed(gSlots.getCurrentTime, __LINE__)(result); }

bool putRingIndex(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& writePos, const std::atomic<uint16_t>& readPos,
                  uint16_t value, uint16_t ringSize) {
    return installed(gSlots.putRingIndex, __LINE__)(ring, writePos, readPos, value, ringSize);
}

uint16_t getRingIndex(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& readPos,
                      const std::atomic<uint16_t>& writePos, uint16_t ringSize) {
    return installed(gSlots.getRingIndex, __LINE__)(ring, readPos, writePos, ringSize);
}

int32_t interlockedIncrement(std::atomic<int32_t>& counter) {
    return installed(gSlots.interlockedIncrement, __LINE__)(counter);
}

int32_t interlockedDecrement(std::atomic<int32_t>& counter) {
    return installed(gSlots.interlockedDecrement, __LINE__)(counter);
}

bool isLockBypassed(const void* mutex) {
    // Null is a normal state here, as COSServiceMGR installs none: it is tested first, so that it
    // answers false and is not called.
    IsLockBypassedFunc f = gSlots.isLockBypassed.load(std::memory_order_acquire);
    return f != nullptr && f(mutex);
}

uint32_t IOSServiceMGR::incrementCount16(std::atomic<uint32_t>& counter) {
    return installed(gSlots.incrementCount16, __LINE__)(counter);
}

uint32_t IOSServiceMGR::decrementCount16(std::atomic<uint32_t>& counter) {
    return installed(gSlots.decrementCount16, __LINE__)(counter);
}

IOSServiceMGR::IOSServiceMGR() = default;

IOSServiceMGR::IOSServiceMGR(GetTimeStampFunc getTimeStamp, GetElapsedTimeFunc getElapsedTime,
                             GetTimeDifferenceFunc getTimeDifference, GetCurrentTimeFunc getCurrentTime,
                             PutRingIndexFunc putRingIndex, GetRingIndexFunc getRingIndex,
                             InterlockedFunc interlockedIncrement, InterlockedFunc interlockedDecrement,
                             CountFunc incrementCount16, CountFunc decrementCount16,
                             IsLockBypassedFunc isLockBypassed) {
    // Each slot is published on its own, so a thread running meanwhile can find some filled and
    // others still null. A later service built this way overwrites them all.
    gSlots.getTimeStamp.store(getTimeStamp, std::memory_order_release);
    gSlots.getElapsedTime.store(getElapsedTime, std::memory_order_release);
    gSlots.getTimeDifference.store(getTimeDifference, std::memory_order_release);
    gSlots.getCurrentTime.store(getCurrentTime, std::memory_order_release);
    gSlots.putRingIndex.store(putRingIndex, std::memory_order_release);
    gSlots.getRingIndex.store(getRingIndex, std::memory_order_release);
    gSlots.interlockedIncrement.store(interlockedIncrement, std::memory_order_release);
    gSlots.interlockedDecrement.store(interlockedDecrement, std::memory_order_release);
    gSlots.incrementCount16.store(incrementCount16, std::memory_order_release);
    gSlots.decrementCount16.store(decrementCount16, std::memory_order_release);
    gSlots.isLockBypassed.store(isLockBypassed, std::memory_order_release);
}

// Must not clear the slots: the next reference count after deleteInstance would be fatal.
IOSServiceMGR::~IOSServiceMGR() = default;

uint32_t IOSServiceMGR::getFreeMemory(uint32_t divisor) {
    uint32_t total = 0;
    uint32_t used = 0;
    // Both start at 0 because the base getMemoryStatus writes nothing; the answer is then 0. With
    // total 50,176,000, used 176,000 and divisor 1024 it is 48,828, rounded down.
    getMemoryStatus(total, used);
    return divisor == 0 ? 0 : (total - used) / divisor;
}

void IOSServiceMGR::getMemoryStatus(uint32_t& /*total*/, uint32_t& /*used*/) {}

void IOSServiceMGR::setAbortHandler(AbortHandler /*handler*/) {}

void IOSServiceMGR::setHook(Hook /*hook*/) {}

void IOSServiceMGR::setInstance(IOSServiceMGR* service) {
    TQX_CHECK(service != nullptr);
    IOSServiceMGR* expected = nullptr;
    // Only an empty place is filled, so a second service, or the same one again, fails the check
    // until deleteInstance has run. The object must come from new, as deleteInstance deletes it.
    TQX_CHECK(gInstance.compare_exchange_strong(expected, service, std::memory_order_acq_rel));
}

IOSServiceMGR* IOSServiceMGR::instance() {
    IOSServiceMGR* service = gInstance.load(std::memory_order_acquire);
    TQX_CHECK(service != nullptr);
    return service;
}

void IOSServiceMGR::deleteInstance() {
    // Emptied before the delete, so two callers cannot both delete the object, and instance()
    // called from its destructor fails the check instead of returning a dying object.
    if (IOSServiceMGR* service = gInstance.exchange(nullptr, std::memory_order_acq_rel)) delete service;
}

}  // namespace OSSI
