#pragma once
// The host channel: a TCP listener that takes one host connection at a time
// and moves blocks of bytes of a length fixed in advance. The blocking socket
// calls run on two workers of the channel (accept and receive; send), never on
// the thread of the channel's user.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <sys/types.h>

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
    // receive serves the next ones.
    static constexpr int32_t kReadAheadBlock = 64 * 1024;
    // Once reading, the receive worker goes on reading while a receive waits or
    // the read-ahead holds less than this; a receive it cannot serve then starts
    // the reading again.
    static constexpr int32_t kReadAheadLimit = 64 * 1024;

    // A reactive worker on a thread of its own; each event is one blocking call,
    // but a receive, which reads the connection as long as the channel asks.
    class CHelper : public OMReactive {
    public:
        CHelper(CCommunicationChannelTcpIp* channel, OMThread* thread);

    private:
        void acceptHost(evUCSWin32Accept& event);
        void receiveAll(evUCSWin32Receive& event);
        void sendAll(evUCSWin32Send& event);

        CCommunicationChannelTcpIp* channel_;
        std::string block_;  // the receive worker's read block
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
    // A block the receive worker read (length <= 0: the connection ended or
    // failed) goes to the read-ahead and completes the pending receive when it
    // can. True while the worker is to read on.
    // The block may be exchanged for storage of the read-ahead's.
    bool received(const std::shared_ptr<CSocketHandle>& socket, std::string& block, ssize_t length);
    void sent(const std::shared_ptr<CSocketHandle>& socket, int32_t count, bool complete);

    // Under the lock: moves up to count bytes of the read-ahead into buffer;
    // answers how many.
    int32_t takeReadAhead(char* buffer, int32_t count);
    std::size_t readAheadSize() const { return readEnd_ - readFrom_; }
    // Under the lock: adds the first length bytes of the block to the read-ahead.
    void keepReadAhead(std::string& block, std::size_t length);

    std::shared_ptr<CSocketHandle> setUpListener();
    void startWorker(OMThread*& thread, CHelper*& worker);
    static void endWorker(OMThread*& thread, CHelper*& worker);

    std::string name_;
    CHostAddress place_;
    std::shared_ptr<CSocketHandle> client_;
    std::shared_ptr<CSocketHandle> listener_;
    // Received bytes no receive asked for yet, from readFrom_ up to readEnd_.
    std::string readAhead_;
    std::size_t readFrom_ = 0;
    std::size_t readEnd_ = 0;
    // The pending receive: its buffer, its count and the bytes it holds.
    char* receiveBuffer_ = nullptr;
    int32_t receiveCount_ = 0;
    int32_t receiveGot_ = 0;
    bool reading_ = false;  // the receive worker reads the connection's bytes
    std::atomic<int32_t> state_{eClosed};
    std::atomic<uint16_t> boundPort_{0};
    std::string lastFailure_;  // the listener failure traced last; empty after a success
    OMThread* receivingThread_ = nullptr;
    OMThread* sendingThread_ = nullptr;
    CHelper* receiveWorker_ = nullptr;
    CHelper* sendWorker_ = nullptr;
};

}  // namespace UCSWin32
