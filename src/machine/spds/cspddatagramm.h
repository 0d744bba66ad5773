#pragma once
// A record on its way out, cut into datagrams one at a time: port (u8), flag
// (u8), last (u8), payload length (u32 little-endian), payload. The objects
// come from a pool of 1024 of this class; create answers null when all are in
// use, or when the records on their way out would hold more than kMaxHeldBytes,
// as for a host that reads no answers (one Error trace until a record fits again).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CSpdDatagramm {
public:
    static constexpr int32_t kPoolSize = 1024;
    // The bytes of all records on their way out together: a loaded file's answer and room beside it.
    static constexpr std::size_t kMaxHeldBytes = 8 * 1024 * 1024;

    // Takes the record over; null when the pool has no free object or the bytes no room.
    static CSpdDatagramm* create(uint8_t port, std::string record, SPDI::IProtokollCB* callback);
    // A copy of the record's bytes.
    static CSpdDatagramm* create(uint8_t port, const char* record, std::size_t length, SPDI::IProtokollCB* callback) {
        return create(port, std::string(record, length), callback);
    }
    ~CSpdDatagramm();
    CSpdDatagramm(const CSpdDatagramm&) = delete;
    CSpdDatagramm& operator=(const CSpdDatagramm&) = delete;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // Starts again at the beginning of the record and cuts the first datagram.
    bool first(uint8_t flag);
    // Cuts the next datagram; false, with nothing changed, once the last one was cut.
    bool next(uint8_t flag);
    // The same, but the datagram is appended to target and not kept here.
    bool cutInto(uint8_t flag, std::string& target);

    const std::string& getDatagram() const { return datagram_; }
    uint8_t getPort() const { return port_; }
    SPDI::IProtokollCB* getCallback() const { return callback_; }
    bool isDone() const { return done_; }
    std::size_t getRecordLength() const { return record_.size(); }

    // Objects in use now, of all ports or of one, and the bytes of their records.
    static int32_t getUsedCount() { return used_.load(); }
    static int32_t getUsedCount(uint8_t port) { return usedByPort_[port].load(); }
    static std::size_t getHeldBytes() { return heldBytes_.load(); }

private:
    CSpdDatagramm(uint8_t port, std::string record, SPDI::IProtokollCB* callback);

    std::string record_;
    std::string datagram_;
    int32_t port_;
    SPDI::IProtokollCB* callback_;
    std::size_t offset_ = 0;
    bool done_ = false;

    static std::atomic<int32_t> used_;
    static std::atomic<int32_t> usedByPort_[256];
    static std::atomic<std::size_t> heldBytes_;
    static std::atomic<bool> dropping_;
};

}  // namespace SPDS
