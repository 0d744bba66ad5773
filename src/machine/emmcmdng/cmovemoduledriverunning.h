#pragma once
// Moves the module to a hoop position while the main drive runs ('D' or 'M').
#include "ebyi/cmsgebyerrorcode.h"
#include "ebyi/cmsgebysenddata.h"
#include "emmcmd/imovemoduledriverunning.h"

namespace EMMCmdNG {

class CMoveModuleDriveRunning : public EMMCmd::IMoveModuleDriveRunning,
                                public EBYI::CMsgEBYSendData::CMsgEBYSendDataSender,
                                public EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender {
public:
    EMMCmd::ECmdState evaluateResponse(const std::string& answer) override;
    EMMCmd::ECmdState executeCmd(int32_t x, int32_t y, int32_t parameter1, int32_t parameter2,
                                 int32_t parameter3) override;
    EMMCmd::ECmdState executeCmd(int32_t x, int32_t y) override;

private:
    EMMCmd::ECmdState sendRequest(const std::string& request);
};

}  // namespace EMMCmdNG
