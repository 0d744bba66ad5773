#pragma once
// "CCmdEMMCmdUserCancelled": publishes the last hoop status again with "MovingStatus" 2
// (a status of no hoop at 0, 0 when none was published). Before it, the module's readiness for a
// command ("EmbroideryModuleReadyForCommand") is announced violated, so that whoever the status
// turns back can name why.
#include <cstdint>
#include <string>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "cmdi/icmd.h"
#include "ebyi/cmsgebyhoopstatus.h"

namespace EMMCmd {

class CCmdEMMCmdUserCancelled : public CMDI::ICmd,
                                public EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender,
                                public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    static constexpr const char* kClassName = "CCmdEMMCmdUserCancelled";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
};

}  // namespace EMMCmd
