#pragma once
// Changes the module's correction offsets and moves the carriage so that the
// hoop keeps its place under the new offsets; publishes the new offsets when
// the move succeeded (X before Y).
#include <cstdint>

#include "ebyi/cmsgebyerrorcode.h"
#include "ebyi/cmsgebysenddata.h"
#include "emmcmd/imovemoduleoffset.h"
#include "pari/cmsgparparameterchanged.h"

namespace EMMCmdNG {

class CMoveModuleOffset : public EBYI::CMsgEBYSendData::CMsgEBYSendDataSender,
                          public EMMCmd::IMoveModuleOffset,
                          public EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender,
                          public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    EMMCmd::ECmdState evaluateResponse(const std::string& answer) override;
    EMMCmd::ECmdState executeCmd(int32_t offsetX, int32_t offsetY) override;

private:
    void applyCorrectionX(int32_t& positionX, int32_t offsetX);
    void applyCorrectionY(int32_t& positionY, int32_t offsetY);
    void publish(int32_t id, int32_t value);

    int32_t newCorrectionX_ = 0;
    bool correctionXChanged_ = false;
    int32_t newCorrectionY_ = 0;
    bool correctionYChanged_ = false;
};

}  // namespace EMMCmdNG
