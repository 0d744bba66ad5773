#pragma once
// "CCmdEMMSetHoopPositions": publishes a hoop status at ("PositionX", "PositionY") with
// "MovingStatus", the attached hoop type and the calibration as sensor state;
// before any hoop status a status of no hoop at 0, 0. A completed move ("MovingStatus" 1) announces
// the module ready for a command again after a cancelled one.
#include <cstdint>
#include <string>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "cmdi/icmd.h"
#include "ebyi/cmsgebyhoopstatus.h"

namespace EMMCmd {

class CCmdEMMSetHoopPositions : public CMDI::ICmd,
                                public EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender,
                                public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    static constexpr const char* kClassName = "CCmdEMMSetHoopPositions";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
    int32_t movingStatus_ = 0;
};

}  // namespace EMMCmd
