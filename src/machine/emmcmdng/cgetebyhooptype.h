#pragma once
// Asks the module for the attached hoop's code ('F') and sets it on the
// machine-side hoop; a changed code makes the EEPROM parameters republish
// the correction offsets.
#include "ebyi/cmsgebysenddata.h"
#include "emmcmd/igetebyhooptype.h"

namespace EMMCmdNG {

class CGetEbyHoopType : public EBYI::CMsgEBYSendData::CMsgEBYSendDataSender, public EMMCmd::IGetEbyHoopType {
public:
    EMMCmd::ECmdState evaluateResponse(const std::string& answer) override;
    void executeCmd() override;
};

}  // namespace EMMCmdNG
