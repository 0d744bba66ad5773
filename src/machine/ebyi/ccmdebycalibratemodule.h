#pragma once
// "CCmdEBYCalibrateModule": asks the embroidery side to calibrate the module; succeeds on
// the next hoop status with "MovingStatus" 1, fails on another or after 10000 ms.
#include <cstdint>

#include "ebyi/choopstatuscmd.h"
#include "ebyi/cmsgebycalibratemodule.h"

namespace EBYI {

class CCmdEBYCalibrateModule : public CHoopStatusCmd, public CMsgEBYCalibrateModule::CMsgEBYCalibrateModuleSender {
public:
    static constexpr const char* kClassName = "CCmdEBYCalibrateModule";
    static constexpr int32_t kTimeoutMs = 10000;
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override { startWaiting(kTimeoutMs); }

protected:
    void sendRequest() override;
};

}  // namespace EBYI
