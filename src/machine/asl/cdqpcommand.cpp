#include "asl/cdqpcommand.h"

#include "asl/asltrace.h"
#include "asl/cdqpreader.h"
#include "asl/cdqpwriter.h"
#include "asl/idqpcommandexecutor.h"
#include "asl/idqpfootcb.h"

namespace ASL {

namespace {

constexpr const char* kTimeoutText = "DQP-Command execution:  Uart Timeout";

}  // namespace

bool CDqpCommand::isAbandoned() const {
    if (execution_ != 0) return false;
    trace(TCSI::TL_INFO, "late report of an abandoned DQP command dropped");
    return true;
}

void CDqpCommand::onWrongAnswer(const char* commandName, char firstByte) {
    reader_->resetUartDevice();
    writer_->onStreamSent();
    const int32_t level = failureCount_ < 2 ? TCSI::TL_INFO : TCSI::TL_ERROR;
    if (failureCount_ < 2) {
        executor_->onCommandFailed(this, callback_);
    } else {
        callback_->commandFailed();
        finish();
    }
    auto writer = trace.writer(level);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "DQP-Command execution command " << commandName << " failed. First character:" << firstByte;
    }
    if (level == TCSI::TL_INFO) ++failureCount_;
}

void CDqpCommand::onTimeout() {
    if (isAbandoned()) return;
    reader_->resetUartDevice();
    writer_->onStreamSent();
    if (timeoutCount_ < 2) {
        executor_->onCommandTimeout(this, callback_);
        trace(TCSI::TL_INFO, kTimeoutText);
        ++timeoutCount_;
        return;
    }
    trace(TCSI::TL_ERROR, kTimeoutText);
    callback_->commandTimeout();
    finish();
}

void CDqpCommand::onStreamError(bool retry) {
    if (isAbandoned()) return;
    writer_->onStreamSent();
    if (retry) {
        executor_->onCommandFailed(this, callback_);
        return;
    }
    callback_->commandFailed();
    finish();
}

void CDqpCommand::finish() { executor_->onCommandExecuted(this); }

}  // namespace ASL
