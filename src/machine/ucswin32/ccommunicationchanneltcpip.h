#pragma once
// The host channel: a TCP listener that takes one host connection at a time
// and moves blocks of bytes of a length fixed in advance. The blocking socket
// calls run on two workers of the channel (accept and receive; send), never on
// the thread of the channel's user.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "iopi/ccommunicationchannelabstract.h"
#include "ucswin32/chostaddress.h"

class OMThread;

namespace UCSWin32 {

class CSocketHandle;
class evUCSWin32Accept;
class evUCSWin32Receive;
class evUCSWin32Send;

class CCommunicationChannelTcpIp : public IOPI::CCommunicationChannelAbstract {
public:
    enum EState : int32_t {
        eClosed = 0,
        eListening = 1,
        eConnected = 2,
        eReceiving = 3,
        eSending = 4,
        eReceivingAndSending = 5,
    };

    static constexpr const char* kDefaultAddress = "127.0.0.1";
    // The receive worker reads in blocks of this size; what it reads beyond a
    // receive serves the next one.
    static constexpr int32_t kReadAheadBlock = 4096;

    // A reactive worker on a thread of its own; each event is one blocking call.
    class CHelper : public OMReactive {
    public:
        CHelper(CCommunicationChannelTcpIp* channel, OMThread* thread);

    private:
        void acceptHost(evUCSWin32Accept& event);
        void receiveAll(evUCSWin32Receive& event);
        void sendAll(evUCSWin32Send& event);

        CCommunicationChannelTcpIp* channel_;
        OMStatechartOf<CHelper> chart_{this, "CHelper"};
    };

    // Registers the channel under name with the IO-point manager (fatal when
    // there is none) and starts its workers. Port 0 listens on an ephemeral port.
    CCommunicationChannelTcpIp(const std::string& name, uint16_t port, const std::string& address = kDefaultAddress);
    // The same on the address and port of place; a place with a fault never listens.
    CCommunicationChannelTcpIp(const std::string& name, const CHostAddress& place);
    // Drops the callback, shuts the sockets down so that blocked calls return,
    // ends the workers (bounded) and unregisters the IO point.
    ~CCommunicationChannelTcpIp() override;

    int32_t getState() const { return state_.load(); }
    const std::string& getName() const { return name_; }
    const std::string& getAddress() const { return place_.getAddress(); }
    // The port the listener is bound to; 0 while none is.
    uint16_t getListeningPort() const { return boundPort_.load(); }

protected:
    void close() override;
    bool open() override;
    void doReceive(int32_t count, char* buffer) override;
    void doSend(int32_t count, const char* data) override;

private:
    // Completions, on the workers' threads; each answers under the channel's lock.
    bool accepted(const std::shared_ptr<CSocketHandle>& listener, int fd, int error);
    void received(const std::shared_ptr<CSocketHandle>& socket, int32_t count, bool complete);
    void sent(const std::shared_ptr<CSocketHandle>& socket, int32_t count, bool complete);

    // The read-ahead, for the receive worker: bytes for the pending receive from
    // it, and a received block added to the receive and the rest kept. Each
    // answers the bytes the receive holds now, -1 when its connection is gone.
    int32_t takeReadAhead(const std::shared_ptr<CSocketHandle>& socket, char* buffer, int32_t count);
    int32_t addReadAhead(const std::shared_ptr<CSocketHandle>& socket, const char* bytes, int32_t length, char* buffer,
                         int32_t got, int32_t count);

    std::shared_ptr<CSocketHandle> setUpListener();
    void startWorker(OMThread*& thread, CHelper*& worker);
    static void endWorker(OMThread*& thread, CHelper*& worker);

    std::string name_;
    CHostAddress place_;
    std::shared_ptr<CSocketHandle> client_;
    std::shared_ptr<CSocketHandle> listener_;
    std::string readAhead_;  // received bytes no receive asked for yet
    std::atomic<int32_t> state_{eClosed};
    std::atomic<uint16_t> boundPort_{0};
    std::string lastFailure_;  // the listener failure traced last; empty after a success
    OMThread* receivingThread_ = nullptr;
    OMThread* sendingThread_ = nullptr;
    CHelper* receiveWorker_ = nullptr;
    CHelper* sendWorker_ = nullptr;
};

}  // namespace UCSWin32
