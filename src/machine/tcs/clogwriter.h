#pragma once
// The sink of one trace record into the stored log, from any thread: the
// record's bytes are encoded as the binary writer does (little-endian, strings
// with a 16-bit length) into the writer's own block and handed to the log
// controller whole. A record that outgrows the block moves to a string.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "bti/itypedwriter.h"

namespace TCS {

class CLogController;

class CLogWriter : public BTI::ITypedWriter {
public:
    static constexpr std::size_t kBlockSize = 256;

    explicit CLogWriter(CLogController* controller);
    // Hands over what was written since the last flush.
    ~CLogWriter() override;
    // A thread's writers take turns in a room the thread keeps for them, so a
    // record takes no lock for its writer; while the room is taken (a writer
    // is still held), writers come from a paged pool of blocks of the class's
    // size. Another size is fatal.
    static void* operator new(std::size_t size);
    static void operator delete(CLogWriter* writer, std::destroying_delete_t);
    // The block of a writer whose construction failed.
    static void operator delete(void* address);
    // A thread's room (defined with the operators).
    class Room;

    using BTI::ITypedWriter::operator<<;
    // Hands over what was written and starts anew.
    void flush() override;
    int32_t getCurrentPos() override;
    // Turns false only when a string too long for its 16-bit length was refused.
    bool isValid() override { return valid_; }
    ITypedWriter& operator<<(uint8_t value) override;
    ITypedWriter& operator<<(const char* value) override;
    ITypedWriter& operator<<(const BTI::CByteArray& value) override;
    ITypedWriter& operator<<(uint16_t value) override;
    ITypedWriter& operator<<(uint32_t value) override;
    ITypedWriter& operator<<(const std::string& value) override;
    ITypedWriter& operator<<(int16_t value) override;
    ITypedWriter& operator<<(int32_t value) override;
    ITypedWriter& operator<<(float value) override;
    ITypedWriter& operator<<(double value) override;
    ITypedWriter& operator<<(char value) override;
    ITypedWriter& operator<<(bool value) override;
    // Not supported by the binary form: a warning, nothing moves.
    ITypedWriter& setCurrentPos(int32_t pos) override;
    int32_t writeRaw(const char* data, int32_t length) override;
    int32_t writeRaw(const unsigned char* data, int32_t length) override;

private:
    void put(const void* data, std::size_t length);
    template <class T>
    ITypedWriter& putValue(T value) {
        if (!spilled_ && length_ + sizeof value <= kBlockSize) {
            std::memcpy(block_ + length_, &value, sizeof value);
            length_ += sizeof value;
        } else {
            put(&value, sizeof value);
        }
        return *this;
    }
    void putCounted(const char* data, std::size_t length);
    void handOver();

    CLogController* controller_;
    // The room the writer lives in, or null.
    Room* room_;
    std::size_t length_ = 0;
    // Holds the record once it no longer fits the block.
    std::string spill_;
    bool spilled_ = false;
    bool valid_ = true;
    char block_[kBlockSize];
};

}  // namespace TCS
