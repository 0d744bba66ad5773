#pragma once
// "CCmdEMMGetModuleSensorsActiveState": asks the module for its status ('S')
// and publishes whether the X- and Y-axis sensors are active.
#include <string>

#include "ebyi/cmsgebymodulesensorsactivestate.h"
#include "emmcmdng/cmodulestatuscmd.h"

namespace EMMCmdNG {

class CCmdEMMGetModuleSensorsActiveState
    : public CModuleStatusCmd,
      public EBYI::CMsgEBYModuleSensorsActiveState::CMsgEBYModuleSensorsActiveStateSender {
public:
    static constexpr const char* kClassName = "CCmdEMMGetModuleSensorsActiveState";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }

protected:
    void onStatus(const std::string& answer) override;
};

}  // namespace EMMCmdNG
