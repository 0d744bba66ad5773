#pragma once
// "UnattachedUartOutputPoint": a UART line with no peripheral plugged in. What
// the machine writes is taken and dropped, nothing is answered. A peripheral
// that is plugged in later (a test's device) is attached with setPeer: it then
// gets the bytes the machine writes and answers with deliver.
#include <cstdint>
#include <mutex>
#include <string>

#include "pfe/cuartoutputpoint.h"

namespace PFE {

class CUnattachedUartOutputPoint : public CUartOutputPoint::CStreamWriter,
                                   public CUartOutputPoint::CStreamReader,
                                   public CUartOutputPoint {
public:
    // The far end of the line; called inside the machine's write.
    class IPeer {
    public:
        virtual ~IPeer() = default;
        virtual void onWritten(const std::string& bytes) = 0;
    };

    CUnattachedUartOutputPoint();
    const char* getTypeName() const override { return "UnattachedUartOutputPoint"; }
    void onWritten(int32_t count) override;
    // The stream's reset (a stop of the point) and the network's: a pending
    // read and the received bytes go.
    void reset() override;
    // Null unplugs the peer.
    void setPeer(IPeer* peer);

private:
    std::mutex peerLock_;
    IPeer* peer_ = nullptr;
};

}  // namespace PFE
