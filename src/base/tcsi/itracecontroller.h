#pragma once
#include <cstdint>
#include <vector>

#include "bti/itypedwriter.h"
#include "mmu/cgenericrcptr.h"
#include "tcsi/ctracelogentry.h"

namespace TCSI {

// The trace controller as the trace functions and the fatal-error reporter see it.
class ITraceController {
public:
    virtual ~ITraceController() = default;

    // Writes the stored log to its file and waits up to 2000 ms for it; true
    // when done in time. Nothing to do where records are written at once.
    virtual bool drain() { return true; }
    // Fills the list with the decoded stored log; never on the controller's
    // own thread.
    virtual void getLogSnapshot(std::vector<CTraceLogEntry>& entries);
    // A new writer of one log-to-file row for that file name.
    virtual MMU::CGenericRcPtr<BTI::ITypedWriter> createLogToFileWriter(const char* fileName);
    // A new writer of one record into the stored log.
    virtual MMU::CGenericRcPtr<BTI::ITypedWriter> createLogWriter();
    // The sink of one trace record: the host's trace port while connected,
    // otherwise the log.
    virtual MMU::CGenericRcPtr<BTI::ITypedWriter> getTraceSink();
    // Time since the controller was created.
    virtual void getUptime(uint32_t& seconds, uint32_t& milliseconds);
    virtual bool isLogToFileEnabled();
    // A host is connected: records go to it instead of the console.
    virtual bool isConnected();
    // Writes the record "Assertion failed! (<file>:<line>)" on the controller's
    // thread and waits a bounded time for it; a report during another returns at once.
    virtual void reportAssertion(uint32_t threadId, const char* file, int32_t line) = 0;
    // Waits up to 2000 ms until the controller settled its thresholds; true when it did.
    virtual bool waitForSync() { return true; }
};

}  // namespace TCSI

// The process-wide trace controller that the fatal-error reporter, the trace
// functions and the trace writer reach; none until the trace control manager
// installs one. Setting returns once no use begun on the one before is left, so
// the caller may destroy that one then.
void setTraceController(TCSI::ITraceController* controller);
TCSI::ITraceController* getTraceController();

namespace TCSI {
// One use of the process-wide controller (see CTraceControllerRef): the
// controller got stays alive until the matching release.
ITraceController* acquireTraceController();
void releaseTraceController();
}  // namespace TCSI
