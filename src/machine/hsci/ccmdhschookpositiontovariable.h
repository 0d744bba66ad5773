#pragma once
// "CCmdHSCHookPositionToVariable": asks for one hook position and writes it
// into the session variable "Variable"; fails when none comes within
// "TimeoutMs" (at least 100; negative: no limit).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "hsci/cmsghscgethookposition.h"
#include "hsci/cmsghschookposition.h"

namespace HSCI {

class CCmdHSCHookPositionToVariable : public CMDI::ICmd, public CMsgHSCHookPosition::CMsgHSCHookPositionReceiver {
public:
    static constexpr const char* kClassName = "CCmdHSCHookPositionToVariable";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override { fail(); }
    void onMsgHSCHookPosition(const CMsgHSCHookPosition& message) override;

private:
    std::string variable_;
    int32_t timeoutMs_ = 0;
    CMsgHSCGetHookPosition::CMsgHSCGetHookPositionSender sender_;
};

}  // namespace HSCI
