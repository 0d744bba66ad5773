#pragma once
// "CCmdEBYDetectHoop": asks the embroidery side to detect the hoop; succeeds on the next
// hoop status with "MovingStatus" 1, fails on another or after 2500 ms.
#include <cstdint>

#include "ebyi/choopstatuscmd.h"
#include "ebyi/cmsgebydetecthoop.h"

namespace EBYI {

class CCmdEBYDetectHoop : public CHoopStatusCmd, public CMsgEBYDetectHoop::CMsgEBYDetectHoopSender {
public:
    static constexpr const char* kClassName = "CCmdEBYDetectHoop";
    static constexpr int32_t kTimeoutMs = 2500;
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override { startWaiting(kTimeoutMs); }

protected:
    void sendRequest() override;
};

}  // namespace EBYI
