#pragma once
// "CCmdEBYClearHoopStatus": publishes a hoop status of no hoop, "MovingStatus" 1, at
// ("PositionX", "PositionY") with both sensors not in order, and succeeds.
#include <cstdint>

#include "cmdi/icmd.h"
#include "ebyi/cmsgebyhoopstatus.h"

namespace EBYI {

class CCmdEBYClearHoopStatus : public CMDI::ICmd, public CMsgEBYHoopStatus::CMsgEBYHoopStatusSender {
public:
    static constexpr const char* kClassName = "CCmdEBYClearHoopStatus";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
};

}  // namespace EBYI
