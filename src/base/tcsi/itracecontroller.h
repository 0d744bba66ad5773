#pragma once
#include <cstdint>

#include "bti/itypedwriter.h"
#include "mmu/cgenericrcptr.h"

namespace TCSI {

// The trace controller as the trace functions and the fatal-error reporter see it.
class ITraceController {
public:
    virtual ~ITraceController() = default;

    // A new writer of one log-to-file row for that file name.
    virtual MMU::CGenericRcPtr<BTI::ITypedWriter> createLogToFileWriter(const char* fileName);
    // The sink of one trace record: the host's trace port while connected,
    // otherwise the log.
    virtual MMU::CGenericRcPtr<BTI::ITypedWriter> getTraceSink();
    // Time since the controller was created.
    virtual void getUptime(uint32_t& seconds, uint32_t& milliseconds);
    virtual bool isLogToFileEnabled();
    // A host is connected: records go to it instead of the console.
    virtual bool isConnected();
    // Sends the records still waiting on and returns when they are out, or
    // after at most 2000 ms. Nothing to do where records are written at once.
    virtual void drain() {}
    // Writes the record "Assertion failed! (<file>:<line>)" on the controller's
    // thread and waits a bounded time for it; a report during another returns at once.
    virtual void reportAssertion(uint32_t threadId, const char* file, int32_t line) = 0;
};

}  // namespace TCSI

// The process-wide trace controller that the fatal-error reporter, the trace
// functions and the trace writer reach; none until the trace control manager
// installs one.
void setTraceController(TCSI::ITraceController* controller);
TCSI::ITraceController* getTraceController();
