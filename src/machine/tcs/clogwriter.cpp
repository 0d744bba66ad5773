#include "tcs/clogwriter.h"

#include <atomic>
#include <cstring>

#include "bti/cbytearray.h"
#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "tcs/clogcontroller.h"
#include "tcs/tcstrace.h"

namespace TCS {

namespace {
MMU::CPagedPool& logWriterPool() {
    static auto* writers = new MMU::CPagedPool(sizeof(CLogWriter));  // kept to the end of the run
    return *writers;
}
}  // namespace

// Only the owning thread takes the room; any thread may give it back. A room
// taken when its thread ends is deleted by whoever gives it back.
class CLogWriter::Room {
public:
    static constexpr int kTaken = 1;
    static constexpr int kOrphaned = 2;

    void* take() {
        if (state_.load(std::memory_order_acquire) != 0) return nullptr;
        state_.store(kTaken, std::memory_order_relaxed);
        return storage_;
    }
    bool holds(const void* address) const { return address == storage_; }
    // By the owning thread, which cannot be ending meanwhile.
    void giveBackOwn() { state_.store(0, std::memory_order_release); }
    void giveBack() {
        if (state_.fetch_and(~kTaken, std::memory_order_acq_rel) & kOrphaned) delete this;
    }
    void orphan() {
        if (!(state_.fetch_or(kOrphaned, std::memory_order_acq_rel) & kTaken)) delete this;
    }

private:
    std::atomic<int> state_{0};
    alignas(CLogWriter) unsigned char storage_[sizeof(CLogWriter)];
};

namespace {
// The calling thread's room; none any more once the thread ends.
constinit thread_local CLogWriter::Room* tRoom = nullptr;
constinit thread_local bool tEnded = false;
// Built with the room, ends it with the thread.
struct RoomEnd {
    ~RoomEnd() {
        if (tRoom != nullptr) tRoom->orphan();
        tRoom = nullptr;
        tEnded = true;
    }
    void arm() {}
};
thread_local RoomEnd tRoomEnd;
}  // namespace

void* CLogWriter::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CLogWriter));
    if (tRoom == nullptr && !tEnded) {
        tRoomEnd.arm();
        tRoom = new Room;
    }
    if (tRoom != nullptr) {
        if (void* room = tRoom->take()) return room;
    }
    return logWriterPool().allocate();
}

void CLogWriter::operator delete(CLogWriter* writer, std::destroying_delete_t) {
    Room* room = writer->room_;
    writer->~CLogWriter();
    if (room == nullptr) {
        logWriterPool().free(writer);
    } else if (room == tRoom) {
        room->giveBackOwn();
    } else {
        room->giveBack();
    }
}

void CLogWriter::operator delete(void* address) {
    if (tRoom != nullptr && tRoom->holds(address)) {
        tRoom->giveBackOwn();
    } else {
        logWriterPool().free(address);
    }
}

CLogWriter::CLogWriter(CLogController* controller)
    : controller_(controller),
      // Built by this thread's new in its room: the room is this thread's.
      room_(tRoom != nullptr && tRoom->holds(this) ? tRoom : nullptr) {}

CLogWriter::~CLogWriter() { handOver(); }

void CLogWriter::put(const void* data, std::size_t length) {
    if (length == 0) return;
    if (!spilled_) {
        if (length_ + length <= kBlockSize) {
            // The target is little-endian like the stored format.
            std::memcpy(block_ + length_, data, length);
            length_ += length;
            return;
        }
        spill_.assign(block_, length_);
        spilled_ = true;
    }
    spill_.append(static_cast<const char*>(data), length);
    length_ += length;
}

void CLogWriter::handOver() {
    if (length_ > 0 && controller_ != nullptr) controller_->postLogData(spilled_ ? spill_.data() : block_, length_);
    length_ = 0;
    spill_.clear();
    spilled_ = false;
}

void CLogWriter::flush() { handOver(); }

int32_t CLogWriter::getCurrentPos() { return static_cast<int32_t>(length_); }

// A length that does not fit 16 bits is refused: nothing is written and the
// writer turns invalid.
void CLogWriter::putCounted(const char* data, std::size_t length) {
    if (length > 0xFFFF) {
        trace(TCSI::TL_ERROR,
              "CLogWriter: string of " + std::to_string(length) + " bytes does not fit its 16-bit length, refused");
        valid_ = false;
        return;
    }
    putValue(static_cast<uint16_t>(length));
    put(data, length);
}

BTI::ITypedWriter& CLogWriter::operator<<(uint8_t value) { return putValue(value); }
BTI::ITypedWriter& CLogWriter::operator<<(uint16_t value) { return putValue(value); }
BTI::ITypedWriter& CLogWriter::operator<<(uint32_t value) { return putValue(value); }
BTI::ITypedWriter& CLogWriter::operator<<(int16_t value) { return putValue(value); }
BTI::ITypedWriter& CLogWriter::operator<<(int32_t value) { return putValue(value); }
BTI::ITypedWriter& CLogWriter::operator<<(float value) { return putValue(value); }
BTI::ITypedWriter& CLogWriter::operator<<(double value) { return putValue(value); }
BTI::ITypedWriter& CLogWriter::operator<<(char value) { return putValue(value); }
BTI::ITypedWriter& CLogWriter::operator<<(bool value) { return putValue(static_cast<int16_t>(value ? 1 : 0)); }

BTI::ITypedWriter& CLogWriter::operator<<(const char* value) {
    const char* text = value != nullptr ? value : "";
    putCounted(text, std::strlen(text));
    return *this;
}

BTI::ITypedWriter& CLogWriter::operator<<(const std::string& value) {
    putCounted(value.data(), value.size());
    return *this;
}

BTI::ITypedWriter& CLogWriter::operator<<(const BTI::CByteArray& value) {
    putValue(value.getLength());
    put(value.getConstData(), value.getLength());
    return *this;
}

BTI::ITypedWriter& CLogWriter::setCurrentPos(int32_t) {
    trace(TCSI::TL_WARNING, "operation setCurrentPos in CLogWriter not supported");
    return *this;
}

int32_t CLogWriter::writeRaw(const char* data, int32_t length) {
    if (length > 0) put(data, static_cast<std::size_t>(length));
    return length;
}

int32_t CLogWriter::writeRaw(const unsigned char* data, int32_t length) {
    return writeRaw(reinterpret_cast<const char*>(data), length);
}

}  // namespace TCS
