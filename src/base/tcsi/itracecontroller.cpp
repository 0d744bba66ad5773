#include "tcsi/itracecontroller.h"

#include <atomic>
#include <thread>

#include "fatal/assertionfailed.h"
#include "tcsi/cnullwriter.h"

namespace {
std::atomic<TCSI::ITraceController*> gController{nullptr};
// Uses under way; a use counts itself before it reads the controller.
std::atomic<uint32_t> gUsers{0};

void reportToController(uint32_t threadId, const char* file, int32_t line) {
    if (TCSI::ITraceController* controller = TCSI::acquireTraceController())
        controller->reportAssertion(threadId, file, line);
    TCSI::releaseTraceController();
}
}  // namespace

void setTraceController(TCSI::ITraceController* controller) {
    gController.store(controller);
    setAssertionHook(controller ? &reportToController : nullptr);
    // A use that read the controller before the store has counted itself
    // before it: once none is left, the one before is no longer reached.
    while (gUsers.load() != 0) std::this_thread::yield();
}

TCSI::ITraceController* getTraceController() { return gController.load(std::memory_order_relaxed); }

namespace TCSI {

ITraceController* acquireTraceController() {
    gUsers.fetch_add(1);
    return gController.load();
}

void releaseTraceController() { gUsers.fetch_sub(1); }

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
