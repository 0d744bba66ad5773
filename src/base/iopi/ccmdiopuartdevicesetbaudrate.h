#pragma once
// Sets the baud rate "Baudrate" (8 data bits) on the UART "UartDeviceName";
// fails without a text when there is no such point or it refuses.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class CCmdIOPUartDeviceSetBaudrate : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPUartDeviceSetBaudrate";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string deviceName_;
    int32_t baudrate_ = 0;
};

}  // namespace IOPI
