#pragma once
// Typed reader over the bytes of a plain (uncompressed) record: little-endian
// values; the reader stays good at the exact end and turns bad on any read
// that asks for more than is left, which then delivers nothing.
#include <cstdint>
#include <string>

#include "bti/itypedreader.h"

namespace PLA {

class CRecordReader : public BTI::ITypedReader {
public:
    CRecordReader(const char* data, int32_t length) : data_(data), length_(length < 0 ? 0 : length) {}

    int32_t getCurrentPos() override { return pos_; }
    bool isValid() override { return good_; }
    int32_t getRemaining() const { return length_ - pos_; }

    ITypedReader& operator>>(uint8_t& value) override { return fixed(value); }
    ITypedReader& operator>>(BTI::CByteArray& value) override;
    ITypedReader& operator>>(uint16_t& value) override { return fixed(value); }
    ITypedReader& operator>>(uint32_t& value) override { return fixed(value); }
    ITypedReader& operator>>(std::string& value) override;
    ITypedReader& operator>>(int16_t& value) override { return fixed(value); }
    ITypedReader& operator>>(int32_t& value) override { return fixed(value); }
    ITypedReader& operator>>(float& value) override { return fixed(value); }
    ITypedReader& operator>>(double& value) override { return fixed(value); }
    ITypedReader& operator>>(char& value) override { return fixed(value); }
    ITypedReader& operator>>(bool& value) override;
    int32_t readRaw(char* data, int32_t length) override;
    int32_t readRaw(unsigned char* data, int32_t length) override;
    ITypedReader& setCurrentPos(int32_t pos) override;
    const char* peekRaw(int32_t& length) override;
    int32_t skipRaw(int32_t length) override;

private:
    bool take(void* out, int32_t n);  // a null out moves past the bytes
    template <typename T>
    ITypedReader& fixed(T& value) {
        T v;
        if (take(&v, static_cast<int32_t>(sizeof(T)))) value = v;  // little-endian host
        return *this;
    }

    const char* data_;
    int32_t length_;
    int32_t pos_ = 0;
    bool good_ = true;
};

}  // namespace PLA
