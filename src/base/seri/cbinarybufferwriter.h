#pragma once
// Typed writer that writes values as little-endian binary into a std::string.
#include <string>

#include "bti/itypedwriter.h"
#include "seri/cstringbuffer.h"

namespace SERI {

class IStringBufferCB;

class CBinaryBufferWriter : public BTI::ITypedWriter {
public:
    CBinaryBufferWriter(std::string* target, IStringBufferCB* callback, int32_t threshold);
    ~CBinaryBufferWriter() override;

    using BTI::ITypedWriter::operator<<;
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
    ITypedWriter& setCurrentPos(int32_t pos) override;
    int32_t writeRaw(const char* data, int32_t length) override;
    int32_t writeRaw(const unsigned char* data, int32_t length) override;

private:
    void stage(const void* bytes, size_t length);
    void writeCounted(const char* data, size_t length);

    CStringBuffer buffer_;
    char staging_[512];
    char* fill_ = staging_;
    bool valid_ = true;
};

}  // namespace SERI
