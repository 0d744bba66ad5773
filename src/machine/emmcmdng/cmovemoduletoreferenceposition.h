#pragma once
// Moves the module to a position unless the hoop stands there already; the
// third operation moves to a hoop position always.
#include "ebyi/cmsgebyerrorcode.h"
#include "ebyi/cmsgebysenddata.h"
#include "emmcmd/imovemoduletoreferenceposition.h"

namespace EMMCmdNG {

class CMoveModuleToReferencePosition : public EMMCmd::IMoveModuleToReferencePosition,
                                       public EBYI::CMsgEBYSendData::CMsgEBYSendDataSender,
                                       public EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender {
public:
    EMMCmd::ECmdState evaluateResponse(const std::string& answer) override;
    EMMCmd::ECmdState executeCmd(int32_t x, int32_t y, bool hoopMove) override;
    EMMCmd::ECmdState executeCmd(int32_t x, int32_t y, int32_t parameter1, int32_t parameter2,
                                 int32_t parameter3) override;
    EMMCmd::ECmdState executeHoopPositionCmd(int32_t x, int32_t y) override;

    // A move is needed with presser foot "93", before any hoop status, and when
    // the last hoop status reports another position (compared unconverted).
    static bool isMoveNeeded(int32_t x, int32_t y);

private:
    EMMCmd::ECmdState sendRequest(const std::string& request);
};

}  // namespace EMMCmdNG
