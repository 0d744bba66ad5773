#pragma once
// "CCmdEMMGetErrorCode": asks the module for its error code ('J'); succeeds on
// an answer beginning with 'j' (the code bytes are not evaluated).
#include <string>

#include "emmcmd/cmoduleexchangecmd.h"

namespace EMMCmdNG {

class CCmdEMMGetErrorCode : public EMMCmd::CModuleExchangeCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMGetErrorCode";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;

protected:
    void onReply(const std::string& answer) override;
};

}  // namespace EMMCmdNG
