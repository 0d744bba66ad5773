/*
 * Sends a fixed text over a UART and ends when the device reports it written. execute creates the
 * device on first use, starts it, arms the time-out and begins the write; onDataWritten or
 * onTimeout finishes the command. A closed device is kept and started again by the next execution.
 */
#include "iopi/ccmdiopuartwriteasciistring.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/cpackagetrace.h"

namespace IOPI {

namespace {
TCSI::CPackageTrace writeTrace{CCmdIOPUartWriteAsciiString::kClassName, TCSI::TL_WARNING};
}  // namespace

void CCmdIOPUartWriteAsciiString::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdIOPUartWriteAsciiString(); });
}

CCmdIOPUartWriteAsciiString::CCmdIOPUartWriteAsciiString() = default;
CCmdIOPUartWriteAsciiString::~CCmdIOPUartWriteAsciiString() = default;

void CCmdIOPUartWriteAsciiString::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "UartDeviceName", deviceName_);
    SERI::addAttribute(context, "AsciiData", asciiData_);
}

void CCmdIOPUartWriteAsciiString::execute() {
    if (!device_) device_ = std::make_unique<CUartDevice>(deviceName_, getSession()->getThread());
    device_->start();
    if (!device_->hasPoint()) {
        fail();
        return;
    }
    // Armed before the write, so a completion that comes at once finds a time-out to cancel.
    waitFor(kTimeoutMs);
    device_->write(asciiData_.data(), static_cast<int32_t>(asciiData_.size()), this);
}

void CCmdIOPUartWriteAsciiString::onDataWritten() {
    cancelTimeout();
    // Closed even when the command has already ended; only the success depends on it still
    // running.
    if (device_) device_->close();
    if (isRunning()) succeed();
}

void CCmdIOPUartWriteAsciiString::onTimeout() {
    // Withdraws the unfinished write before the failure is reported.
    if (device_) device_->cancelWrite();
    writeTrace(TCSI::TL_ERROR, "Uart write timeout ");
    fail();
}

// Drops the device altogether, so the next execute creates a new one.
void CCmdIOPUartWriteAsciiString::onCancel() { device_.reset(); }

}  // namespace IOPI
