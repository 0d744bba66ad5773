#pragma once
// "CCmdEMMWaitCmdConfirmation": waits (without writing) for the final answer
// of a module command started before: the "ExpectedResponse" character and
// "ErrorCode" bytes of the module's error code, which fails the command when
// above 0 (its text is traced).
#include <cstdint>
#include <string>

#include "emmcmd/cmoduleexchangecmd.h"

namespace EMMCmdNG {

class CCmdEMMWaitCmdConfirmation : public EMMCmd::CModuleExchangeCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMWaitCmdConfirmation";
    static constexpr int32_t kMaxErrorCodeBytes = 4;
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // An "ErrorCode" outside 0 to 4 fails at once.
    void execute() override;

protected:
    void onReply(const std::string& answer) override;

private:
    std::string expectedResponse_;
    int32_t errorCode_ = 0;
    int32_t timeoutMs_ = 1;
};

}  // namespace EMMCmdNG
