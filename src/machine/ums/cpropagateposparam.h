#pragma once
// Publishes the shaft position in degrees (SRC_PPRINT_POSITION) and the two bits
// of the absolute-position input (SRC_PPRINT_1, SRC_PPRINT_2) every 100 ms
// while no move request is executed, and once at construction.
#include <cstdint>

#include "msgi/cmsgtimer.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "tcsi/cobservablefloat.h"
#include "umsi/cmsgumsdrivestate.h"

namespace IOPI {
class IDigitalInput;
}

namespace UMS {

class CWindowEncoderManager;

class CPropagatePosParam : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                           public MSGI::CMsgTimer::CMsgTimerReceiver,
                           public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver {
public:
    static constexpr uint16_t kPositionId = PARI::SRC_PPRINT_POSITION;
    static constexpr uint16_t kBit0Id = PARI::SRC_PPRINT_1;
    static constexpr uint16_t kBit1Id = PARI::SRC_PPRINT_2;

    explicit CPropagatePosParam(CWindowEncoderManager* manager);
    ~CPropagatePosParam() override;

    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) override;
    void propagate();

private:
    bool force_ = true;
    TCSI::CObservableFloat position_;
    bool bit0_ = false;
    bool bit1_ = false;
    uint32_t lastPosition_ = 0;
    CWindowEncoderManager* manager_;
    IOPI::IDigitalInput* input_ = nullptr;
};

}  // namespace UMS
