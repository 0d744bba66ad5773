#pragma once
// "CCmdEMMGetAndSetModuleSensorsState": asks the module for its status ('S'),
// announces condition item "EmbroideryModuleCalibrated" when it changed and
// clears the published error code.
#include <string>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ebyi/cmsgebyerrorcode.h"
#include "emmcmd/cmoduleexchangecmd.h"

namespace EMMCmdNG {

class CCmdEMMGetAndSetModuleSensorsState
    : public EMMCmd::CModuleExchangeCmd,
      public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender,
      public EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender {
public:
    static constexpr const char* kClassName = "CCmdEMMGetAndSetModuleSensorsState";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;

protected:
    void onReply(const std::string& answer) override;
};

}  // namespace EMMCmdNG
