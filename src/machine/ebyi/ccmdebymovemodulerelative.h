#pragma once
// "CCmdEBYMoveModuleRelative": moves the hoop by ("OffsetX", "OffsetY") from the
// position of the last hoop status; ends on the next hoop status (success
// whatever its "MovingStatus") or fails after 2500 ms; fails at once without
// an earlier hoop status.
#include <cstdint>

#include "ebyi/choopstatuscmd.h"
#include "ebyi/cmsgebymovehooptoposition.h"

namespace EBYI {

class CCmdEBYMoveModuleRelative : public CHoopStatusCmd,
                                  public CMsgEBYMoveHoopToPosition::CMsgEBYMoveHoopToPositionSender {
public:
    static constexpr const char* kClassName = "CCmdEBYMoveModuleRelative";
    static constexpr int32_t kTimeoutMs = 2500;
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

protected:
    bool isSuccess(const CMsgEBYHoopStatus&) const override { return true; }
    void sendRequest() override;

private:
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
    int32_t targetX_ = 0;
    int32_t targetY_ = 0;
};

}  // namespace EBYI
