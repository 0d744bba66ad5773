#pragma once
// Typed writer whose values are deflated (zlib format) into a growing string.
#include <cstdint>
#include <memory>
#include <string>

#include "bti/itypedwriter.h"

struct z_stream_s;

namespace PLA {

class CDeflateBufferWriter : public BTI::ITypedWriter {
public:
    static constexpr uint32_t CHUNK_SIZE = 4096;

    // Compressed bytes are appended to target, which must outlive the writer.
    // compress false gives stored blocks (still a valid zlib stream).
    CDeflateBufferWriter(std::string& target, bool compress);
    ~CDeflateBufferWriter() override;
    CDeflateBufferWriter(const CDeflateBufferWriter&) = delete;
    CDeflateBufferWriter& operator=(const CDeflateBufferWriter&) = delete;

    // Ends the zlib stream; later values start a new stream behind it.
    void flush() override;
    int32_t getCurrentPos() override;
    bool isValid() override { return error_ == 0; }
    bool isGood() { return isValid(); }
    int32_t getError() const { return error_; }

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
    ITypedWriter& setCurrentPos(int32_t pos) override;
    int32_t writeRaw(const char* data, int32_t length) override;
    int32_t writeRaw(const unsigned char* data, int32_t length) override;

private:
    // Values are gathered up to this many bytes before deflate sees them: a call of deflate per
    // value of a few bytes costs more than deflating them.
    static constexpr uint32_t kGatherSize = 1024;

    void append(const void* data, uint32_t length);
    void deflateInput(const void* data, uint32_t length);
    void deflateGathered();
    void appendChunk();

    std::string& target_;
    bool finished_ = false;
    bool initialised_ = false;
    bool reset_ = false;  // the stream is as deflateReset leaves it
    std::unique_ptr<z_stream_s> stream_;
    std::unique_ptr<unsigned char[]> chunk_;
    unsigned char gathered_[kGatherSize];
    uint32_t gatheredLength_ = 0;
    int32_t error_ = 0;
    int level_ = 1;
};

}  // namespace PLA
