#pragma once
// Reads one line of the form +00123.4 g CR LF (sign, five digits, ".", one
// digit, blank, "g", CR, LF) from the UART "UartDeviceName", one byte at a
// time with a 500 ms time-out per byte, into the variable "VariableName".
// A malformed line is reported and the line after it skipped; ten invalid
// bytes without a valid line in between (counted across executions) fail it.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "iopi/cuartdevice.h"

namespace IOPI {

class CCmdIOPUartReadNumericValue : public CMDI::ICmd, public CUartDevice::CUartDeviceReadCB {
public:
    static constexpr const char* kClassName = "CCmdIOPUartReadNumericValue";
    static constexpr int32_t kTimeoutMs = 500;
    static constexpr int32_t kMaxInvalid = 10;
    static void registerCreator();

    CCmdIOPUartReadNumericValue();
    ~CCmdIOPUartReadNumericValue() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onCancel() override;
    // The byte time-out: the command's own, on the session's thread.
    void onTimeout() override;
    void onDataRead() override;

    // Exactly the 12 characters of a valid line.
    static bool isValidLine(const std::string& line);
    static bool isValidChar(char c);

private:
    void requestByte();

    std::string deviceName_;
    std::string variableName_;
    std::unique_ptr<CUartDevice> device_;
    std::string line_;
    char received_ = 0;
    int32_t invalidCount_ = 0;
    bool resynchronise_ = false;
};

}  // namespace IOPI
