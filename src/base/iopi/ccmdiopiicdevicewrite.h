#pragma once
// Writes "AsciiData" to the I2C device "IicDeviceName" from "StartAddress" on;
// succeeds when the device reports the write done and fails when it has not
// within 1000 ms (a device that only reports errors, or no such device).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "iopi/istreamerclientcb.h"

namespace IOPI {

class IIicDevice;

class CCmdIOPIicDeviceWrite : public CMDI::ICmd, public IStreamerClientCB {
public:
    static constexpr const char* kClassName = "CCmdIOPIicDeviceWrite";
    static constexpr int32_t kTimeoutMs = 1000;
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override { fail(); }
    void onError(int32_t code) override;
    void onReadDone() override {}
    void onWriteDone() override;

private:
    std::string deviceName_;
    uint32_t startAddress_ = 0;
    std::string asciiData_;
    IIicDevice* point_ = nullptr;
};

}  // namespace IOPI
