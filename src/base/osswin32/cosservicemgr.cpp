#include "osswin32/cosservicemgr.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>

#include "ossi/globalallocation.h"
#include "platform/clock.h"
#include "platform/spinmutex.h"
#include "platform/thread.h"
#include "fatal/assertionfailed.h"

namespace OSSWin32 {

namespace {

constexpr int64_t kMicro = 1000000;

constexpr int64_t kFrequency = static_cast<int64_t>(platform::clock::kCounterFrequency);

// The locks of the pool rings. A ring's two sides are locked apart: the
// threads taking from a ring serialise on the lock of its read position, those
// giving back on the lock of its write position, and a taker and a giver meet
// only on the other side's position, which each reads. A position's lock is
// found by the position's address, each lock on a cache line of its own.
// Constant-initialised and never destroyed, so rings stay usable by statics
// destroyed after the service object.
struct alignas(64) PositionLock {
    platform::SpinMutex mutex;
};
constexpr std::size_t kPositionLocks = 128;
constinit PositionLock gPositionLocks[kPositionLocks];

platform::SpinMutex& lockOf(const std::atomic<uint16_t>& position) {
    // Positions of different rings lie on different lines: the line's number, mixed.
    const auto line = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(&position) / 64);
    return gPositionLocks[(line * 0x9E3779B97F4A7C15u) >> 57].mutex;
}

int64_t totalMicroseconds(const OSSI::TimeStamp& t) {
    return static_cast<int64_t>(t.seconds) * kMicro + static_cast<int64_t>(t.microSeconds);
}

}  // namespace

COSServiceMGR::COSServiceMGR()
    : IOSServiceMGR(&COSServiceMGR::getTimeStamp, &COSServiceMGR::getElapsedTime, &COSServiceMGR::getTimeDifference,
                    &COSServiceMGR::getCurrentTime, &COSServiceMGR::putRingIndex, &COSServiceMGR::getRingIndex,
                    &COSServiceMGR::interlockedIncrement, &COSServiceMGR::interlockedDecrement,
                    &COSServiceMGR::incrementCount16, &COSServiceMGR::decrementCount16, nullptr) {}

// The locks are kept: objects destroyed after the service may still release blocks.
COSServiceMGR::~COSServiceMGR() = default;

bool COSServiceMGR::getTimeStamp(int64_t& value) {
    value = static_cast<int64_t>(platform::clock::counter());
    return true;
}

double COSServiceMGR::getElapsedTime(int64_t start, int64_t end) {
    const int64_t endUs = static_cast<int64_t>(static_cast<__int128>(end) * kMicro / kFrequency);
    const int64_t startUs = static_cast<int64_t>(static_cast<__int128>(start) * kMicro / kFrequency);
    return static_cast<double>(endUs - startUs);
}

void COSServiceMGR::getTimeDifference(const OSSI::TimeStamp& start, const OSSI::TimeStamp& end,
                                      OSSI::TimeStamp& result) {
    const int64_t d = totalMicroseconds(end) - totalMicroseconds(start);
    const int64_t seconds = d / kMicro;
    result.seconds = static_cast<uint32_t>(seconds);
    result.microSeconds = static_cast<uint32_t>(d - seconds * kMicro);
}

OSSI::TimeStamp& COSServiceMGR::getCurrentTime(OSSI::TimeStamp& result) {
    const int64_t c = static_cast<int64_t>(platform::clock::counter());
    const int64_t seconds = c / kFrequency;
    result.seconds = static_cast<uint32_t>(seconds);
    result.microSeconds = static_cast<uint32_t>(static_cast<__int128>(c % kFrequency) * kMicro / kFrequency);
    return result;
}

// A ring holds at most one index fewer than its slots, and the slot at the
// write position is never one a taker reads: a giver fills it, then publishes
// it with the write position; a taker reads a slot only before the write
// position it saw, then publishes its read position.
bool COSServiceMGR::putRingIndex(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& writePos,
                                 const std::atomic<uint16_t>& readPos, uint16_t value, uint16_t ringSize) {
    std::lock_guard<platform::SpinMutex> guard(lockOf(writePos));
    uint16_t write = writePos.load(std::memory_order_relaxed);
    TQX_CHECK(write < ringSize);
    ring[write].store(value, std::memory_order_relaxed);
    if (++write == ringSize) write = 0;
    // Read before the index is published: a taker may take it at once, and
    // the ring would then look full.
    const uint16_t read = readPos.load(std::memory_order_acquire);
    writePos.store(write, std::memory_order_release);
    return write != read;
}

uint16_t COSServiceMGR::getRingIndex(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& readPos,
                                     const std::atomic<uint16_t>& writePos, uint16_t ringSize) {
    std::lock_guard<platform::SpinMutex> guard(lockOf(readPos));
    uint16_t read = readPos.load(std::memory_order_relaxed);
    TQX_CHECK(read < ringSize);
    if (read == writePos.load(std::memory_order_acquire)) return 0xFFFF;
    const uint16_t value = ring[read].load(std::memory_order_relaxed);
    if (++read == ringSize) read = 0;
    readPos.store(read, std::memory_order_release);
    return value;
}

int32_t COSServiceMGR::interlockedIncrement(std::atomic<int32_t>& counter) {
    return counter.fetch_add(1, std::memory_order_acq_rel) + 1;
}

int32_t COSServiceMGR::interlockedDecrement(std::atomic<int32_t>& counter) {
    return counter.fetch_sub(1, std::memory_order_acq_rel) - 1;
}

uint32_t COSServiceMGR::incrementCount16(std::atomic<uint32_t>& counter) {
    const uint32_t old = counter.fetch_add(1, std::memory_order_relaxed);
    TQX_CHECK(old != UINT32_MAX);
    return old + 1;
}

uint32_t COSServiceMGR::decrementCount16(std::atomic<uint32_t>& counter) {
    const uint32_t old = counter.fetch_sub(1, std::memory_order_acq_rel);
    TQX_CHECK(old != 0);
    return old - 1;
}

const char* COSServiceMGR::getIdentification() { return "???"; }

void COSServiceMGR::getMemoryStatus(uint32_t& total, uint32_t& used) {
    total = OSSI::kHeapCapacity;
    used = OSSI::getAllocatedUsed();
}

void COSServiceMGR::getHeapStatus(uint32_t& total, uint32_t& used) { getMemoryStatus(total, used); }

std::string COSServiceMGR::getOSVersion() {
    struct utsname info {};
    if (uname(&info) != 0) return "Linux";
    return std::string(info.sysname) + " " + info.release;
}

// Never fails: a thread that cannot be named keeps its name. The process's
// first thread keeps the program's name, under which ps, top and pgrep list the
// process; the thread manager still knows it by the name given here.
void COSServiceMGR::setThreadName(uint32_t threadId, const char* name) {
    if (name == nullptr || threadId == static_cast<uint32_t>(::getpid())) return;
    if (threadId == platform::Thread::currentId()) {
        platform::Thread::setCurrentName(name);
        return;
    }
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%u/comm", static_cast<unsigned>(threadId));
    if (std::FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%.15s", name);
        std::fclose(f);
    }
}

}  // namespace OSSWin32
