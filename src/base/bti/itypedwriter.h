#pragma once
// Typed output stream: a producer writes typed values, the implementation
// decides their encoding (little-endian binary, text, trace record ...).
#include <cstdint>
#include <string>

namespace BTI {

class CByteArray;

class ITypedWriter {
public:
    virtual ~ITypedWriter() = default;

    virtual void flush() = 0;
    // Bytes passed to the target so far plus those still buffered.
    virtual int32_t getCurrentPos() = 0;
    // No error so far.
    virtual bool isValid() = 0;
    virtual ITypedWriter& operator<<(uint8_t value) = 0;
    // Default: makes a string of it and writes that string.
    virtual ITypedWriter& operator<<(const char* value);
    virtual ITypedWriter& operator<<(const CByteArray& value) = 0;
    virtual ITypedWriter& operator<<(uint16_t value) = 0;
    virtual ITypedWriter& operator<<(uint32_t value) = 0;
    virtual ITypedWriter& operator<<(const std::string& value) = 0;
    virtual ITypedWriter& operator<<(int16_t value) = 0;
    virtual ITypedWriter& operator<<(int32_t value) = 0;
    virtual ITypedWriter& operator<<(float value) = 0;
    virtual ITypedWriter& operator<<(double value) = 0;
    virtual ITypedWriter& operator<<(char value) = 0;
    // Default: the signed 16-bit value 0 or 1.
    virtual ITypedWriter& operator<<(bool value);
    virtual ITypedWriter& setCurrentPos(int32_t pos) = 0;
    // Passes the bytes to the target unchanged, after everything written before.
    virtual int32_t writeRaw(const char* data, int32_t length) = 0;
    virtual int32_t writeRaw(const unsigned char* data, int32_t length) = 0;
};

}  // namespace BTI
