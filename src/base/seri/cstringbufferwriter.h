#pragma once
// Typed writer that writes values as text into a std::string: numbers in
// printf form followed by one blank, strings quoted, byte arrays as base64.
#include <string>

#include "bti/itypedwriter.h"
#include "seri/cstringbuffer.h"

namespace SERI {

class IStringBufferCB;

class CStringBufferWriter : public BTI::ITypedWriter {
public:
    CStringBufferWriter(std::string* target, IStringBufferCB* callback, int32_t threshold);
    ~CStringBufferWriter() override;

    using BTI::ITypedWriter::operator<<;
    void flush() override;
    int32_t getCurrentPos() override;
    bool isValid() override { return true; }
    ITypedWriter& operator<<(uint8_t value) override;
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
    ITypedWriter& setCurrentPos(int32_t) override { return *this; }
    int32_t writeRaw(const char* data, int32_t length) override;
    int32_t writeRaw(const unsigned char* data, int32_t length) override;

private:
    void makeRoom();
    void stage(const char* text, size_t length);

    CStringBuffer buffer_;
    char staging_[512];
    char* fill_ = staging_;
};

}  // namespace SERI
