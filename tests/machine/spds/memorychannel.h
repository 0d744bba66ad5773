#pragma once
// A byte channel in memory for the protocol's tests: the test connects and
// drops the peer, feeds the bytes the peer sends and reads what was sent.
// A receive completes once the bytes it asks for were fed.
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <vector>
#include <string>

#include "iopi/ccommunicationchannelabstract.h"

namespace spds_tests {

namespace spdstest {

class MemoryChannel : public IOPI::CCommunicationChannelAbstract {
public:
    // The peer: connects (once enabled), leaves, sends bytes.
    void connectPeer() { onConnected(); }
    void dropPeer() {
        std::lock_guard<BTI::CMutex> guard(getLock());
        if (isConnected()) notifyDisconnected();
        inbound_.clear();
        receiveBuffer_ = nullptr;
    }
    void feed(const std::string& bytes) {
        std::lock_guard<BTI::CMutex> guard(getLock());
        inbound_ += bytes;
        serve();
    }
    // The bytes fed that no receive has taken yet.
    std::size_t waiting() {
        std::lock_guard<BTI::CMutex> guard(getLock());
        return inbound_.size();
    }

    // Sends complete at once unless held; a held send completes with completeSend.
    void holdSends(bool hold) { holdSends_ = hold; }
    bool completeSend() {
        std::lock_guard<BTI::CMutex> guard(getLock());
        if (!isSendPending()) return false;
        notifySent(heldCount_);
        return true;
    }
    void failOpen(bool fail) { failOpen_ = fail; }

    // What went out, each send separately.
    std::vector<std::string> takeSent() {
        std::vector<std::string> sent;
        sent.swap(sent_);
        return sent;
    }
    int opens = 0;
    int closes = 0;

protected:
    bool open() override {
        ++opens;
        return !failOpen_;
    }
    void close() override {
        ++closes;
        receiveBuffer_ = nullptr;
        if (isConnected() && hasCB()) notifyDisconnected();
    }
    void doReceive(int32_t count, char* buffer) override {
        receiveBuffer_ = buffer;
        receiveCount_ = count;
        serve();
    }
    void doSend(int32_t count, const char* data) override {
        sent_.emplace_back(data, static_cast<std::size_t>(count));
        heldCount_ = count;
        if (!holdSends_) notifySent(count);
    }

private:
    void serve() {
        if (receiveBuffer_ == nullptr || inbound_.size() < static_cast<std::size_t>(receiveCount_)) return;
        std::memcpy(receiveBuffer_, inbound_.data(), static_cast<std::size_t>(receiveCount_));
        inbound_.erase(0, static_cast<std::size_t>(receiveCount_));
        receiveBuffer_ = nullptr;
        notifyReceived(receiveCount_);
    }

    std::string inbound_;
    char* receiveBuffer_ = nullptr;
    int32_t receiveCount_ = 0;
    std::vector<std::string> sent_;
    bool holdSends_ = false;
    bool failOpen_ = false;
    int32_t heldCount_ = 0;
};

// The bytes of one datagram as a peer writes it.
inline std::string datagram(uint8_t port, bool last, const std::string& payload, uint32_t length) {
    std::string d;
    d += static_cast<char>(port);
    d += '\0';
    d += static_cast<char>(last ? 1 : 0);
    for (int i = 0; i < 4; ++i) d += static_cast<char>((length >> (8 * i)) & 0xFF);
    return d + payload;
}
inline std::string datagram(uint8_t port, bool last, const std::string& payload) {
    return datagram(port, last, payload, static_cast<uint32_t>(payload.size()));
}

// A record as a peer writes it: datagrams of 1800 bytes, the last one marked.
inline std::string datagramsOf(uint8_t port, const std::string& record) {
    std::string out;
    for (std::size_t at = 0; at < record.size(); at += 1800)
        out += datagram(port, at + 1800 >= record.size(), record.substr(at, 1800));
    return out;
}

// A record of 32-bit little-endian integers.
inline std::string ints(std::initializer_list<int32_t> values) {
    std::string record;
    for (int32_t v : values) record.append(reinterpret_cast<const char*>(&v), sizeof v);
    return record;
}

}  // namespace spdstest

}  // namespace spds_tests
