#pragma once
// The stitch processor's manager ("ESP", priority 20): owns the bus client,
// which takes the recalculation requests on the manager's thread.
#include "espi/iembroiderystitchprocessormgr.h"

namespace ESP {

class CESPMsgBusClient;

class CEmbroideryStitchProcessorMGR : public ESPI::IEmbroideryStitchProcessorMGR {
public:
    CEmbroideryStitchProcessorMGR() = default;
    ~CEmbroideryStitchProcessorMGR() override;
    CEmbroideryStitchProcessorMGR(const CEmbroideryStitchProcessorMGR&) = delete;
    CEmbroideryStitchProcessorMGR& operator=(const CEmbroideryStitchProcessorMGR&) = delete;

    void doCreateSubSystem() override;
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    // Subscribes the bus client, starts it and enables the request, abort and
    // result types; a client that cannot start fails the token.
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    CESPMsgBusClient* getBusClient() const { return busClient_; }

private:
    CESPMsgBusClient* busClient_ = nullptr;
};

}  // namespace ESP
