#include "tcsi/itracecontroller.h"

#include "tcsi/cnullwriter.h"

namespace TCSI {

MMU::CGenericRcPtr<BTI::ITypedWriter> ITraceController::createLogToFileWriter(const char*) {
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
