#pragma once
// The tunnel: a byte channel whose bytes travel as records of port 89 of the
// "Main" context. It is connected from the moment it is enabled; a receive is
// served from the port-89 records in order, a send becomes one port-89 record.
#include <cstdint>
#include <deque>

#include "iopi/ccommunicationchannelabstract.h"
#include "mmu/cgenericrcptr.h"
#include "spdi/iprotokollcb.h"

namespace BTI {
class ITypedReader;
}

namespace SPDS {

class CProtokollPort;

class CCommunicationChannelProtokollPort : public IOPI::CCommunicationChannelAbstract, public SPDI::IProtokollCB {
public:
    CCommunicationChannelProtokollPort() = default;

    // Fatal for null.
    void setTunnelPort(CProtokollPort* port);

    // IProtokollCB of port 89.
    void onConnectionFailed() override;
    void onStreamError() override {}
    void onReceived() override;
    void onSent() override;

protected:
    void close() override;
    bool open() override;
    void doReceive(int32_t count, char* buffer) override;
    void doSend(int32_t count, const char* data) override;

private:
    void tryCompleteReceive();

    struct SentRecord {
        int32_t count;
        uint32_t generation;
    };

    char* pendingBuffer_ = nullptr;
    int32_t pendingCount_ = 0;
    MMU::CGenericRcPtr<BTI::ITypedReader> current_;
    // Records handed to port 89 whose outcome is still due, oldest first; those
    // of an earlier opening are reported to nobody.
    std::deque<SentRecord> sent_;
    uint32_t generation_ = 0;
    CProtokollPort* tunnelPort_ = nullptr;
};

}  // namespace SPDS
