#pragma once
// "CCmdEMMGetModuleSensorsActiveState": asks the module for its status ('S')
// and publishes whether the X- and Y-axis sensors are active.
#include <string>

#include "ebyi/cmsgebyerrorcode.h"
#include "ebyi/cmsgebymodulesensorsactivestate.h"
#include "emmcmd/cmoduleexchangecmd.h"

namespace EMMCmdNG {

class CCmdEMMGetModuleSensorsActiveState
    : public EMMCmd::CModuleExchangeCmd,
      public EBYI::CMsgEBYModuleSensorsActiveState::CMsgEBYModuleSensorsActiveStateSender,
      public EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender {
public:
    static constexpr const char* kClassName = "CCmdEMMGetModuleSensorsActiveState";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;

protected:
    void onReply(const std::string& answer) override;
};

}  // namespace EMMCmdNG
