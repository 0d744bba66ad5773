#pragma once
// The serial protocol's manager ("SPD"): it builds the "Main" and "Monitor"
// contexts over the host channel, opens and closes the owners' ports, and
// serves the control port 0, on which the host pings and learns the open ports.
#include <atomic>
#include <cstdint>

#include "spdi/iprotokollcb.h"
#include "spdi/iserialprotokollmgr.h"

namespace IOPI {
class ICommunicationChannel;
}

namespace SPDS {

class CSerialProtokollMGR : public SPDI::ISerialProtokollMGR, public SPDI::IProtokollCB {
public:
    static constexpr const char* kChannelName = "comHostViaTcpIp";
    // Control codes.
    enum : int32_t { eCodeOpened = 1, eCodeClosed = 2, eCodeListen = 3, eCodePing = 4, eCodeAccepted = 5 };

    CSerialProtokollMGR() = default;

    const char* getName() const override { return "SPD"; }
    uint32_t getDefaultPriority() const override { return 12; }
    // Builds the contexts over the IO point "comHostViaTcpIp" on the manager's thread.
    void doCreateSubSystem() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    // Both contexts let go of their channels.
    void doTerminate() override;

    void closePort(SPDI::IProtokollPort*& port) override;
    SPDI::IProtokollPort* openPort(uint8_t portNumber, SPDI::IProtokollCB* callback) override;

    // The contexts over the given channel on the given thread (the create phase's work).
    void createContexts(IOPI::ICommunicationChannel* channel, OMThread* thread);
    bool isHostListening() const { return hostListening_.load(); }

    // The control port's callback.
    void onConnectionFailed() override {}
    void onReceived() override;
    void onSent() override {}

private:
    void announce(int32_t code, uint8_t portNumber);

    std::atomic<bool> hostListening_{false};
};

}  // namespace SPDS
