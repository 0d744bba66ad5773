#pragma once
// One exchange with the foot: its bytes, the read of its answer, the check of
// the answer and the report to its requester. Created once and reused; each
// execution series is tagged by the runner, so that a completion of an
// abandoned execution is told apart.
#include <cstdint>

#include "asl/idqpreadercb.h"
#include "asl/idqpwritercb.h"

namespace ASL {

class CDQPReader;
class CDQPWriter;
class IDQPFootCB;
class IDqpCommandExecutor;

class CDqpCommand : public IDQPReaderCB, public IDQPWriterCB {
public:
    CDqpCommand() = default;
    CDqpCommand(CDQPReader* reader, CDQPWriter* writer) : reader_(reader), writer_(writer) {}

    void onStreamRead() override {}
    // Up to two retries of time-outs, then the requester's commandTimeout.
    void onTimeout() override;
    // Retry as the reader's budget allows, then the requester's commandFailed.
    void onStreamError(bool retry) override;
    virtual void execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) = 0;
    // Up to two retries of wrong answers, then the requester's commandFailed.
    virtual void onWrongAnswer(const char* commandName, char firstByte);
    // Tells the executor the series has ended.
    virtual void finish();
    virtual void evaluate() {}
    void onStreamWritten() override {}

    // The runner's tag of the series in progress (0: abandoned by the runner, whose
    // late answers, time-outs and errors are then dropped), and its retry counts.
    void setExecution(uint32_t execution) { execution_ = execution; }
    bool isAbandoned() const;
    uint32_t getExecution() const { return execution_; }
    void clearCounts() {
        failureCount_ = 0;
        timeoutCount_ = 0;
    }
    uint16_t getFailureCount() const { return failureCount_; }
    uint16_t getTimeoutCount() const { return timeoutCount_; }

protected:
    // Stores the requester and the executor of this execution.
    void take(IDQPFootCB* callback, IDqpCommandExecutor* executor) {
        callback_ = callback;
        executor_ = executor;
    }

    uint16_t failureCount_ = 0;
    uint16_t timeoutCount_ = 0;
    CDQPReader* reader_ = nullptr;
    CDQPWriter* writer_ = nullptr;
    IDQPFootCB* callback_ = nullptr;
    IDqpCommandExecutor* executor_ = nullptr;
    uint32_t execution_ = 0;
};

}  // namespace ASL
