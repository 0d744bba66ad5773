#pragma once
// The operating-system service table: process-wide service functions reached
// through hook functions, and one published service object.
#include <atomic>
#include <cstdint>
#include <string>

namespace OSSI {

// A point in time: microseconds within the second, then seconds.
struct TimeStamp {
    uint32_t microSeconds = 0;
    uint32_t seconds = 0;
};

// Service functions, in the order in which the table takes them.
using GetTimeStampFunc = bool (*)(int64_t& value);
using GetElapsedTimeFunc = double (*)(int64_t start, int64_t end);
using GetTimeDifferenceFunc = void (*)(const TimeStamp& start, const TimeStamp& end, TimeStamp& result);
using GetCurrentTimeFunc = TimeStamp& (*)(TimeStamp& result);
using PutRingIndexFunc = bool (*)(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& writePos,
                                  const std::atomic<uint16_t>& readPos, uint16_t value, uint16_t ringSize);
using GetRingIndexFunc = uint16_t (*)(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& readPos,
                                      const std::atomic<uint16_t>& writePos, uint16_t ringSize);
using InterlockedFunc = int32_t (*)(std::atomic<int32_t>& counter);
using CountFunc = uint32_t (*)(std::atomic<uint32_t>& counter);
using IsLockBypassedFunc = bool (*)(const void* mutex);

// Hooks: each calls the installed service function and is a fatal error when
// none is installed (isLockBypassed answers false then).
bool getTimeStamp(int64_t& value);
double getElapsedTime(int64_t start, int64_t end);  // microseconds
void getTimeDifference(const TimeStamp& start, const TimeStamp& end, TimeStamp& result);
TimeStamp& getCurrentTime(TimeStamp& result);
// Stores value at the write position and advances it; true while write != read.
bool putRingIndex(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& writePos, const std::atomic<uint16_t>& readPos,
                  uint16_t value, uint16_t ringSize);
// Takes the value at the read position and advances it; 0xFFFF when read == write.
uint16_t getRingIndex(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& readPos,
                      const std::atomic<uint16_t>& writePos, uint16_t ringSize);
int32_t interlockedIncrement(std::atomic<int32_t>& counter);
int32_t interlockedDecrement(std::atomic<int32_t>& counter);
bool isLockBypassed(const void* mutex);

class IOSServiceMGR {
public:
    using AbortHandler = void (*)(const void* programAddress, const void* thread);
    using Hook = void (*)();

    IOSServiceMGR();  // installs nothing
    IOSServiceMGR(GetTimeStampFunc getTimeStamp, GetElapsedTimeFunc getElapsedTime,
                  GetTimeDifferenceFunc getTimeDifference, GetCurrentTimeFunc getCurrentTime,
                  PutRingIndexFunc putRingIndex, GetRingIndexFunc getRingIndex, InterlockedFunc interlockedIncrement,
                  InterlockedFunc interlockedDecrement, CountFunc incrementCount16, CountFunc decrementCount16,
                  IsLockBypassedFunc isLockBypassed);
    virtual ~IOSServiceMGR();
    IOSServiceMGR(const IOSServiceMGR&) = delete;
    IOSServiceMGR& operator=(const IOSServiceMGR&) = delete;

    virtual const char* getIdentification() = 0;
    // (total - used) / divisor from getMemoryStatus; 0 for divisor 0.
    virtual uint32_t getFreeMemory(uint32_t divisor);
    virtual void getMemoryStatus(uint32_t& total, uint32_t& used);
    virtual void getHeapStatus(uint32_t& total, uint32_t& used) = 0;
    virtual std::string getOSVersion() = 0;
    virtual void setAbortHandler(AbortHandler handler);
    virtual void setHook(Hook hook);
    virtual void setThreadName(uint32_t threadId, const char* name) = 0;

    static void setInstance(IOSServiceMGR* service);
    static IOSServiceMGR* instance();
    static void deleteInstance();

    // Reference counts: the counts are 32-bit in memory; both hooks are fatal
    // on overflow and underflow.
    static uint32_t incrementCount16(std::atomic<uint32_t>& counter);
    static uint32_t decrementCount16(std::atomic<uint32_t>& counter);
};

}  // namespace OSSI
