#pragma once
// A typed writer that writes nothing and counts the bytes a text writer would
// produce; used to learn the length of a data answer before it is sent.
#include <cstdint>

#include "bti/itypedwriter.h"

namespace ADX {

class CADXOutputStreamCounter : public BTI::ITypedWriter {
public:
    using BTI::ITypedWriter::operator<<;
    void flush() override {}
    int32_t getCurrentPos() override { return count_; }
    bool isValid() override { return true; }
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
    ITypedWriter& setCurrentPos(int32_t pos) override;
    int32_t writeRaw(const char* data, int32_t length) override;
    int32_t writeRaw(const unsigned char* data, int32_t length) override;

private:
    template <typename T>
    ITypedWriter& addFormatted(const char* format, T value);

    int32_t count_ = 0;
    char buffer_[128] = {};
};

}  // namespace ADX
