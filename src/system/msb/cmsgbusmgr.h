#pragma once
// The subsystem manager "MSB": creates, starts and ends the bus on its thread.
#include "msbi/imsgbusmgr.h"

namespace MSB {

class CMsgBus;

class CMsgBusMGR : public MSBI::IMsgBusMGR {
public:
    CMsgBusMGR() = default;
    ~CMsgBusMGR() override;

    uint32_t getDefaultPriority() const override { return 12; }
    void doCreateSubSystem() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    // Announces the run mode: CMsgAppModeStarted on the bus.
    void doStart() override;
    void doTerminate() override;
    void onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    MSBI::IMsgBus* getMsgBus() override;

private:
    CMsgBus* bus_ = nullptr;
};

}  // namespace MSB
