#include "tcsi/itracecontroller.h"

#include <atomic>

#include "fatal/assertionfailed.h"
#include "tcsi/cnullwriter.h"

namespace {
std::atomic<TCSI::ITraceController*> gController{nullptr};

void reportToController(uint32_t threadId, const char* file, int32_t line) {
    if (TCSI::ITraceController* controller = gController.load()) controller->reportAssertion(threadId, file, line);
}
}  // namespace

void setTraceController(TCSI::ITraceController* controller) {
    gController.store(controller);
    setAssertionHook(controller ? &reportToController : nullptr);
}

TCSI::ITraceController* getTraceController() { return gController.load(std::memory_order_relaxed); }

namespace TCSI {

MMU::CGenericRcPtr<BTI::ITypedWriter> ITraceController::createLogToFileWriter(const char*) {
    return MMU::CGenericRcPtr<BTI::ITypedWriter>(new CNullWriter);
}

void ITraceController::getLogSnapshot(std::vector<CTraceLogEntry>&) {}

MMU::CGenericRcPtr<BTI::ITypedWriter> ITraceController::createLogWriter() {
    return MMU::CGenericRcPtr<BTI::ITypedWriter>(new CNullWriter);
}

MMU::CGenericRcPtr<BTI::ITypedWriter> ITraceController::getTraceSink() {
    return MMU::CGenericRcPtr<BTI::ITypedWriter>(new CNullWriter);
}

void ITraceController::getUptime(uint32_t& seconds, uint32_t& milliseconds) {
    seconds = 0;
    milliseconds = 0;
}

bool ITraceController::isLogToFileEnabled() { return false; }

bool ITraceController::isConnected() { return false; }

}  // namespace TCSI
