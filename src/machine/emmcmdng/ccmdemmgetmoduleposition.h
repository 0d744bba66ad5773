#pragma once
// "CCmdEMMGetModulePosition": asks the module for its X ('V') and then its Y
// ('W') and keeps them in CModulePosition; one 500 ms time-out covers both.
#include <string>

#include "ebyi/cmsgebyerrorcode.h"
#include "emmcmd/cmoduleexchangecmd.h"

namespace EMMCmdNG {

class CCmdEMMGetModulePosition : public EMMCmd::CModuleExchangeCmd,
                                 public EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender {
public:
    static constexpr const char* kClassName = "CCmdEMMGetModulePosition";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;
    // Publishes error code 4 and fails.
    void onTimeout() override;

protected:
    void onReply(const std::string& answer) override;
};

}  // namespace EMMCmdNG
