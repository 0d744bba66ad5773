#pragma once
// Reads one byte from the I2C device "IicDeviceName" at "StartAddress" and
// traces it; succeeds when the device reports the read done and fails when it
// has not within 1000 ms.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "iopi/istreamerclientcb.h"

namespace IOPI {

class IIicDevice;

class CCmdIOPIicDeviceRead : public CMDI::ICmd, public IStreamerClientCB {
public:
    static constexpr const char* kClassName = "CCmdIOPIicDeviceRead";
    static constexpr int32_t kTimeoutMs = 1000;
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override { fail(); }
    // The buffer stays with the command: a device may still complete into it.
    void onCancel() override {}
    void onError(int32_t code) override;
    void onReadDone() override;
    void onWriteDone() override {}

private:
    std::string deviceName_;
    uint32_t startAddress_ = 0;
    IIicDevice* point_ = nullptr;
    std::unique_ptr<char> buffer_;
};

}  // namespace IOPI
