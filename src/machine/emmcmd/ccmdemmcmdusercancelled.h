#pragma once
// "CCmdEMMCmdUserCancelled": publishes the last hoop status again with "MovingStatus" 2
// (a status of no hoop at 0, 0 when none was published).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "ebyi/cmsgebyhoopstatus.h"

namespace EMMCmd {

class CCmdEMMCmdUserCancelled : public CMDI::ICmd, public EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender {
public:
    static constexpr const char* kClassName = "CCmdEMMCmdUserCancelled";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
};

}  // namespace EMMCmd
