#pragma once
// "CCmdEMMGetAndSetModuleSensorsState": asks the module for its status ('S'),
// announces condition item "EmbroideryModuleCalibrated" when it changed and
// clears the published error code.
#include <string>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "emmcmdng/cmodulestatuscmd.h"

namespace EMMCmdNG {

class CCmdEMMGetAndSetModuleSensorsState
    : public CModuleStatusCmd,
      public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    static constexpr const char* kClassName = "CCmdEMMGetAndSetModuleSensorsState";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }

protected:
    void onStatus(const std::string& answer) override;
};

}  // namespace EMMCmdNG
