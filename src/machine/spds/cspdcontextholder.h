#pragma once
// What the serial protocol keeps until the process ends: the two contexts,
// the tunnel channel and the ports 0 and 89. The serial protocol's manager
// builds it in its create phase; the teardown deletes it after the channel
// manager, when no thread uses it any more.
#include <vector>

class OMThread;

namespace IOPI {
class ICommunicationChannel;
}
namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CCommunicationChannelProtokollPort;
class CProtokollPort;
class CSpdCommunicationChannelContext;

class CSpdContextHolder {
public:
    // Fatal when one exists. Builds "Main" (ports 0-79 and 89-255) over channel,
    // the tunnel with port 89, "Monitor" (ports 80-88) over the tunnel, and
    // opens port 0 for control, all on thread.
    static CSpdContextHolder* create(IOPI::ICommunicationChannel* channel, OMThread* thread,
                                     SPDI::IProtokollCB* control);
    static CSpdContextHolder* getInstance();
    // Deletes the holder when there is one.
    static void destroyInstance();

    // In creation order: "Main", then "Monitor".
    const std::vector<CSpdCommunicationChannelContext*>& getContexts() const { return contexts_; }
    CSpdCommunicationChannelContext& getMain() const { return *contexts_[0]; }
    CSpdCommunicationChannelContext& getMonitor() const { return *contexts_[1]; }
    CCommunicationChannelProtokollPort& getTunnel() const { return *tunnel_; }
    CProtokollPort* getControlPort() const { return controlPort_; }
    CProtokollPort* getTunnelPort() const { return tunnelPort_; }

    // Every context lets go of its channel.
    void detachAll();

private:
    CSpdContextHolder(IOPI::ICommunicationChannel* channel, OMThread* thread, SPDI::IProtokollCB* control);
    ~CSpdContextHolder();
    CSpdContextHolder(const CSpdContextHolder&) = delete;
    CSpdContextHolder& operator=(const CSpdContextHolder&) = delete;

    std::vector<CSpdCommunicationChannelContext*> contexts_;
    CCommunicationChannelProtokollPort* tunnel_ = nullptr;
    CProtokollPort* tunnelPort_ = nullptr;
    CProtokollPort* controlPort_ = nullptr;
};

}  // namespace SPDS
