#pragma once
// "CCmdEBYMoveHoopToDefinedPosition": moves the hoop to the defined position
// "PositionId"; fails on a hoop status with "MovingStatus" 2 and after the
// optional "MoveTimeoutMs" (0: no limit); succeeds at once without a
// machine-side hoop. A negative id, which names no defined position, fails at once.
#include <cstdint>

#include "ebyi/choopstatuscmd.h"
#include "ebyi/cmsgebymovetodefinedposition.h"

namespace EBYI {

class CCmdEBYMoveHoopToDefinedPosition : public CHoopStatusCmd,
                                         public CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionSender {
public:
    static constexpr const char* kClassName = "CCmdEBYMoveHoopToDefinedPosition";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    // The receiver stays attached; later statuses are ignored while not running.
    void onTimeout() override;

protected:
    bool isSuccess(const CMsgEBYHoopStatus& message) const override { return message.getMovingStatus() != 2; }
    void sendRequest() override;

private:
    int32_t positionId_ = 0;
    int32_t moveTimeoutMs_ = 0;
};

}  // namespace EBYI
