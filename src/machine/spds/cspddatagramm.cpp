/*
 * Turns a record into a run of framed datagrams and limits how many records, and how many bytes of
 * them, exist at once. create reserves a place in the shared atomic counters before it builds the
 * object, and the destructor gives the same amounts back. Cutting moves an offset through the
 * unchanged record, so first can start the run again.
 */
#include "spds/cspddatagramm.h"

#include <algorithm>
#include <string>
#include <utility>

#include "fatal/assertionfailed.h"
#include "mmu/cuntypedmempool.h"
#include "spds/spdslimits.h"
#include "spds/spdstrace.h"

namespace SPDS {

std::atomic<int32_t> CSpdDatagramm::used_{0};
std::atomic<int32_t> CSpdDatagramm::usedByPort_[256]{};
std::atomic<std::size_t> CSpdDatagramm::heldBytes_{0};
std::atomic<bool> CSpdDatagramm::dropping_{false};

namespace {
MMU::CUntypedMemPool& pool() {
    // Never destroyed: a datagram may come back while the process ends.
    static MMU::CUntypedMemPool* const blocks =
        new MMU::CUntypedMemPool(CSpdDatagramm::kPoolSize, sizeof(CSpdDatagramm), "CSpdDatagramm");
    return *blocks;
}

// Built during static set-up.
[[maybe_unused]] const bool kPoolBuilt = (pool(), true);
}  // namespace

// Each reservation is added first and taken back on refusal, so two threads cannot both pass on
// the same last free place. A null answer leaves the counters as they were, and the record is lost
// to the caller if it was moved in.
CSpdDatagramm* CSpdDatagramm::create(uint8_t port, std::string record, SPDI::IProtokollCB* callback) {
    if (used_.fetch_add(1) >= kPoolSize) {
        used_.fetch_sub(1);
        return nullptr;
    }
    const std::size_t bytes = record.size();
    // fetch_add gives the total before this record: 1000 bytes fit while at most 8387608 of the
    // 8388608 are held. The min keeps the unsigned subtraction from wrapping, so a record larger
    // than the whole limit passes only when nothing else is held.
    if (heldBytes_.fetch_add(bytes) > kMaxHeldBytes - std::min(bytes, kMaxHeldBytes)) {
        heldBytes_.fetch_sub(bytes);
        used_.fetch_sub(1);
        // Once until a record fits again: the line itself may be a record on its way out.
        if (!dropping_.exchange(true)) {
            trace(TCSI::TL_ERROR, "Port " + std::to_string(port) + ": records on their way out exceed " +
                                      std::to_string(kMaxHeldBytes) + " bytes; records are dropped");
        }
        return nullptr;
    }
    dropping_.store(false);
    return new CSpdDatagramm(port, std::move(record), callback);
}

CSpdDatagramm::CSpdDatagramm(uint8_t port, std::string record, SPDI::IProtokollCB* callback)
    : record_(std::move(record)), port_(port), callback_(callback) {
    // Room for the largest datagram of this port, so that cutting one after another need not grow
    // the buffer.
    datagram_.reserve(static_cast<std::size_t>(port == kTunnelPort ? kMaxTunnelDatagram : kMaxDatagram));
    usedByPort_[port].fetch_add(1);
}

CSpdDatagramm::~CSpdDatagramm() {
    usedByPort_[static_cast<uint8_t>(port_)].fetch_sub(1);
    // record_ does not change after construction, so this is the same size that create added.
    heldBytes_.fetch_sub(record_.size());
    used_.fetch_sub(1);
}

void* CSpdDatagramm::operator new(std::size_t size) {
    // The pool's blocks have exactly this size; a larger derived class would not fit and is fatal
    // here.
    TQX_CHECK(size == sizeof(CSpdDatagramm));
    return pool().allocate();
}

void CSpdDatagramm::operator delete(void* block, std::size_t) { pool().free(block); }

bool CSpdDatagramm::first(uint8_t flag) {
    offset_ = 0;
    done_ = false;
    return next(flag);
}

bool CSpdDatagramm::next(uint8_t flag) {
    // Tested before the clear, so that the last datagram stays readable after a call that answers
    // false.
    if (done_) return false;
    datagram_.clear();
    return cutInto(flag, datagram_);
}

bool CSpdDatagramm::cutInto(uint8_t flag, std::string& target) {
    if (done_) return false;
    const std::size_t limit = static_cast<std::size_t>(port_ == kTunnelPort ? kMaxTunnelDatagram : kMaxDatagram);
    const std::size_t remaining = record_.size() - offset_;
    std::size_t length = remaining;
    // With the limit of 1893 a payload holds up to 1886 bytes: a record of 4000 is cut into 1886,
    // 1886 and 228, the third marked last. A record of exactly 1886 fits in one, and an empty
    // record still gives one datagram, a bare header with length 0 and last set.
    if (remaining + kHeaderSize > limit) {
        length = limit - kHeaderSize;
    } else {
        done_ = true;
    }
    const uint32_t n = static_cast<uint32_t>(length);
    const char header[kHeaderSize] = {static_cast<char>(port_),           static_cast<char>(flag != 0 ? 1 : 0),
                                      static_cast<char>(done_ ? 1 : 0),   static_cast<char>(n & 0xFF),
                                      static_cast<char>((n >> 8) & 0xFF), static_cast<char>((n >> 16) & 0xFF),
                                      static_cast<char>((n >> 24) & 0xFF)};
    target.append(header, kHeaderSize);
    target.append(record_, offset_, length);
    offset_ += length;
    return true;
}

}  // namespace SPDS
