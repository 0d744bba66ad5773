#pragma once
// The data exchange's manager ("ADX", priority 20): it makes the bus client
// and, at initialise, the service on its thread, which opens port 4 and
// queues the "Started" notification sent at the first start.
#include <cstdint>

#include "adxi/idataexchangemgr.h"

namespace ADX {

class CADXMsgBusClient;
class CService;

class CDataExchangeMGR : public ADXI::IDataExchangeMGR {
public:
    CDataExchangeMGR() = default;
    ~CDataExchangeMGR() override;
    CDataExchangeMGR(const CDataExchangeMGR&) = delete;
    CDataExchangeMGR& operator=(const CDataExchangeMGR&) = delete;

    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override;
    // The message bus must exist; the serial protocol (and the storage
    // devices, where they exist) end after this manager.
    bool doResolveRelations() override;
    bool doReadConfiguration() override { return true; }
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    // Deletes the service (closing port 4) and the bus client.
    void doTerminate() override;

    CService* getService() const { return service_; }
    CADXMsgBusClient* getBusClient() const { return busClient_; }

private:
    CADXMsgBusClient* busClient_ = nullptr;
    CService* service_ = nullptr;
};

}  // namespace ADX
