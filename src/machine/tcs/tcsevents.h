#pragma once
// Events of the trace controller, the log controller and the log-to-file controller.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "tcsi/ctracelogentry.h"

namespace TCS {

enum : int16_t {
    evTCSMonitorSent_id = 2001,
    evTCSConnectionFailed_id = 2002,
    evTCSMonitorReceived_id = 2003,
    evTCSAssertionFailed_id = 2004,
    evTCSDrain_id = 2005,
    evTCSLogData_id = 2006,
    evTCSLogSnapshot_id = 2007,
    evTCSLogToFile_id = 2008,
    evTCSInitLogToFileController_id = 2009,
};

class evTCSMonitorSent : public OMTypedEvent<evTCSMonitorSent, evTCSMonitorSent_id, MMU::CEventPool<8>> {};

// Counts the events of a class that exist: taken and not yet consumed.
template <class Self>
class CLiveCount {
public:
    CLiveCount() { live_.fetch_add(1); }
    CLiveCount(const CLiveCount&) = delete;
    ~CLiveCount() { live_.fetch_sub(1); }
    static int32_t live() { return live_.load(); }

private:
    static inline std::atomic<int32_t> live_{0};
};

class evTCSConnectionFailed : public OMTypedEvent<evTCSConnectionFailed, evTCSConnectionFailed_id, MMU::CEventPool<32>>,
                              public CLiveCount<evTCSConnectionFailed> {};

class evTCSMonitorReceived : public OMTypedEvent<evTCSMonitorReceived, evTCSMonitorReceived_id, MMU::CEventPool<8>>,
                             public CLiveCount<evTCSMonitorReceived> {
public:
    static constexpr int32_t kPoolSize = 8;
};

class evTCSAssertionFailed : public OMTypedEvent<evTCSAssertionFailed, evTCSAssertionFailed_id, MMU::CEventPool<8>> {
public:
    evTCSAssertionFailed(uint32_t threadId, const char* file, int32_t line)
        : threadId(threadId), file(file), line(line) {}
    uint32_t threadId;
    const char* file;
    int32_t line;
};

class evTCSDrain : public OMTypedEvent<evTCSDrain, evTCSDrain_id, MMU::CEventPool<60>> {};

// Whole trace records wait in the log controller's inbox: the controller takes them.
class evTCSLogData : public OMTypedEvent<evTCSLogData, evTCSLogData_id> {};

class evTCSLogSnapshot : public OMTypedEvent<evTCSLogSnapshot, evTCSLogSnapshot_id, MMU::CEventPool<8>> {
public:
    explicit evTCSLogSnapshot(std::vector<TCSI::CTraceLogEntry>* entries) : entries(entries) {}
    std::vector<TCSI::CTraceLogEntry>* entries;
};

// One log-to-file row with a copy of its file name.
class evTCSLogToFile : public OMTypedEvent<evTCSLogToFile, evTCSLogToFile_id> {
public:
    evTCSLogToFile(const char* fileName, std::string row) : fileName(fileName), row(std::move(row)) {}
    std::string fileName;
    std::string row;
};

class evTCSInitLogToFileController
    : public OMTypedEvent<evTCSInitLogToFileController, evTCSInitLogToFileController_id, MMU::CEventPool<8>> {};

}  // namespace TCS
