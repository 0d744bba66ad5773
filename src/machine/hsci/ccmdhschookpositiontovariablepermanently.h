#pragma once
// "CCmdHSCHookPositionToVariablePermanently": polls the hook position every
// "PollingTimeMs" (milliseconds, or the name of a session variable holding
// them, which may change later) and writes every answer into the session
// variable "Variable" for as long as the command exists. Succeeds once the
// polling runs.
#include <cstdint>
#include <string>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmd.h"
#include "hsci/cmsghscgethookposition.h"
#include "hsci/cmsghschookposition.h"
#include "msgi/cmsgtimer.h"

namespace HSCI {

class CCmdHSCHookPositionToVariablePermanently : public CMDI::ICmd,
                                                 public CMsgHSCHookPosition::CMsgHSCHookPositionReceiver,
                                                 public MSGI::CMsgTimer::CMsgTimerReceiver,
                                                 public CMDI::CCmdSession::CVariableContext::IVariableChangedCB {
public:
    static constexpr const char* kClassName = "CCmdHSCHookPositionToVariablePermanently";
    // The message timer's largest interval.
    static constexpr uint32_t kMaxPollingMs = 655350;
    static void registerCreator();
    ~CCmdHSCHookPositionToVariablePermanently() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onMsgHSCHookPosition(const CMsgHSCHookPosition& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void onVariableChanged(const std::string& name, double value) override;

private:
    // Polls every ms, truncated and clamped to the timer's range.
    void poll(double ms);

    std::string variable_;
    std::string pollingTimeMs_;
    bool pollingStarted_ = false;
    CMDI::CCmdSession::CVariableContext* observed_ = nullptr;
    CMsgHSCGetHookPosition::CMsgHSCGetHookPositionSender sender_;
};

}  // namespace HSCI
