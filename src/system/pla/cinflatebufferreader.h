#pragma once
// Typed reader that inflates a zlib-format buffer and hands out typed values.
#include <cstdint>
#include <memory>
#include <string>

#include "bti/itypedreader.h"

struct z_stream_s;

namespace PLA {

class CInflateBufferReader : public BTI::ITypedReader {
public:
    // At most this many bytes are inflated from one buffer; more is an error
    // (a stored record is at most 1 MiB, its content far less than this).
    static constexpr uint32_t DEFAULT_LIMIT = 64u * 1024u * 1024u;
    static constexpr int32_t ERROR_PAST_END = -2;
    static constexpr int32_t ERROR_LIMIT = -3;

    // The buffer is not copied and must outlive the reader.
    CInflateBufferReader(const void* data, int32_t length, uint32_t limit = DEFAULT_LIMIT);
    ~CInflateBufferReader() override;
    CInflateBufferReader(const CInflateBufferReader&) = delete;
    CInflateBufferReader& operator=(const CInflateBufferReader&) = delete;

    // Bytes delivered so far (the object readers tell progress by it).
    int32_t getCurrentPos() override { return static_cast<int32_t>(produced_ & 0x7FFFFFFF); }
    // Good while no error happened; the end of the stream is not an error.
    bool isValid() override { return error_ == 0 || error_ == 1; }
    bool isGood() { return isValid(); }
    int32_t getError() const { return error_; }
    // True when the stream ends right behind what was read and its checksum holds.
    bool atEndOfStream();

    ITypedReader& operator>>(uint8_t& value) override;
    ITypedReader& operator>>(BTI::CByteArray& value) override;
    ITypedReader& operator>>(uint16_t& value) override;
    ITypedReader& operator>>(uint32_t& value) override;
    ITypedReader& operator>>(std::string& value) override;
    ITypedReader& operator>>(int16_t& value) override;
    ITypedReader& operator>>(int32_t& value) override;
    ITypedReader& operator>>(float& value) override;
    ITypedReader& operator>>(double& value) override;
    ITypedReader& operator>>(char& value) override;
    ITypedReader& operator>>(bool& value) override;
    int32_t readRaw(char* data, int32_t length) override;
    int32_t readRaw(unsigned char* data, int32_t length) override;
    ITypedReader& setCurrentPos(int32_t pos) override;

private:
    uint32_t read(void* destination, uint32_t count);
    // Reads the little-endian bytes of bits over its own; answers how many arrived.
    template <typename U>
    uint32_t readOver(U& bits);
    // The same for a value read through the unsigned integer U of its size.
    template <typename U, typename T>
    void readBitsOf(T& value);
    // Inflates up to count bytes into destination; answers how many came.
    uint32_t inflateInto(unsigned char* destination, uint32_t count);
    // Inflates the next bytes into the look-ahead, within the limit.
    void fillAhead();
    void traceFailure(const char* what);

    // Small reads are served from bytes inflated ahead: one inflate call for many values.
    static constexpr uint32_t kAhead = 4096;

    std::unique_ptr<z_stream_s> stream_;
    bool initialised_ = false;
    // What the reader has told: the inflater's answer once everything before it is handed out.
    int32_t error_ = 0;
    // The inflater's last answer, which may lie ahead of what was handed out.
    int32_t status_ = 0;
    uint64_t produced_ = 0;
    uint64_t inflated_ = 0;
    std::unique_ptr<unsigned char[]> ahead_;
    uint32_t aheadAt_ = 0;
    uint32_t aheadEnd_ = 0;
    uint32_t limit_;
};

}  // namespace PLA
