#pragma once
// The upper shaft security's subsystem manager ("USS"): creates, configures,
// initialises and deletes the security on its thread.
#include <memory>

#include "symi/isubsystemmgr.h"

namespace USSOM2 {

class CUpperShaftSecurity;

class CUpperShaftSecurityMGR : public SYMI::ISubSystemMGR {
public:
    CUpperShaftSecurityMGR();
    ~CUpperShaftSecurityMGR() override;

    // Once at start-up; null or a second call is fatal. Registers with the system manager.
    static void setInstance(CUpperShaftSecurityMGR* manager);

    const char* getName() const override { return "USS"; }
    uint32_t getDefaultPriority() const override { return 11; }
    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    // The pollers stop for good before the security goes.
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;
    void onFatalError() override;

    CUpperShaftSecurity* getSecurity() const { return security_.get(); }

private:
    std::unique_ptr<CUpperShaftSecurity> security_;
};

}  // namespace USSOM2
