#pragma once
// Writes "AsciiData" (without a terminating zero) on the UART "UartDeviceName";
// fails when the write is not confirmed within 100 ms or the line cannot be had.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "iopi/cuartdevice.h"

namespace IOPI {

class CCmdIOPUartWriteAsciiString : public CMDI::ICmd, public CUartDevice::CUartDeviceWriteCB {
public:
    static constexpr const char* kClassName = "CCmdIOPUartWriteAsciiString";
    static constexpr int32_t kTimeoutMs = 100;
    static void registerCreator();

    CCmdIOPUartWriteAsciiString();
    ~CCmdIOPUartWriteAsciiString() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onCancel() override;
    // The write time-out: the command's own, on the session's thread like the
    // completion, so the two never both end the command.
    void onTimeout() override;
    void onDataWritten() override;

private:
    std::string deviceName_;
    std::string asciiData_;
    std::unique_ptr<CUartDevice> device_;
};

}  // namespace IOPI
