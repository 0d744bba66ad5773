#pragma once
// A command that asks the module for its status ('S'): an answer of another size or kind
// publishes the protocol error and fails the command; a status answer goes to `onStatus`.
#include <string>

#include "ebyi/cmsgebyerrorcode.h"
#include "emmcmd/cmoduleexchangecmd.h"

namespace EMMCmdNG {

class CModuleStatusCmd : public EMMCmd::CModuleExchangeCmd, public EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender {
public:
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;

protected:
    void onReply(const std::string& answer) override;
    // The status answer ('s', status A, status B); ends the command.
    virtual void onStatus(const std::string& answer) = 0;
};

}  // namespace EMMCmdNG
