#pragma once
// Part of the Linux implementation of the package osswin32 (named after the platform it was first built for).
// The service table on our platform layer: the monotonic microsecond counter,
// std::atomic counts and a lock for each side of a pool ring.
#include "ossi/iosservicemgr.h"

namespace OSSWin32 {

class COSServiceMGR : public OSSI::IOSServiceMGR {
public:
    COSServiceMGR();
    ~COSServiceMGR() override;

    const char* getIdentification() override;
    void getMemoryStatus(uint32_t& total, uint32_t& used) override;
    void getHeapStatus(uint32_t& total, uint32_t& used) override;
    std::string getOSVersion() override;
    void setThreadName(uint32_t threadId, const char* name) override;

private:
    static bool getTimeStamp(int64_t& value);
    static double getElapsedTime(int64_t start, int64_t end);
    static void getTimeDifference(const OSSI::TimeStamp& start, const OSSI::TimeStamp& end, OSSI::TimeStamp& result);
    static OSSI::TimeStamp& getCurrentTime(OSSI::TimeStamp& result);
    static bool putRingIndex(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& writePos,
                             const std::atomic<uint16_t>& readPos, uint16_t value, uint16_t ringSize);
    static uint16_t getRingIndex(std::atomic<uint16_t>* ring, std::atomic<uint16_t>& readPos,
                                 const std::atomic<uint16_t>& writePos, uint16_t ringSize);
    static int32_t interlockedIncrement(std::atomic<int32_t>& counter);
    static int32_t interlockedDecrement(std::atomic<int32_t>& counter);
    static uint32_t incrementCount16(std::atomic<uint32_t>& counter);
    static uint32_t decrementCount16(std::atomic<uint32_t>& counter);
};

}  // namespace OSSWin32
