#pragma once
// Typed reader of little-endian binary values from a byte buffer. Reads past
// the end leave their variable unchanged and turn the reader not good.
#include <string>

#include "bti/itypedreader.h"

namespace SERI {

class CBinaryBufferReader : public BTI::ITypedReader {
public:
    CBinaryBufferReader();
    CBinaryBufferReader(const char* data, int32_t length);
    void update(const char* data, int32_t length);

    using BTI::ITypedReader::operator>>;
    int32_t getCurrentPos() override { return static_cast<int32_t>(pos_ - start_); }
    bool isValid() override { return start_ != nullptr && good_; }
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
    const char* peekRaw(int32_t& length) override;
    int32_t skipRaw(int32_t length) override;

    // Bytes behind the read position.
    int32_t getRemaining() const { return length_ - static_cast<int32_t>(pos_ - start_); }

private:
    bool checkForRead(int32_t n);
    template <class T>
    void readFixed(T& value);

    const char* start_ = nullptr;
    const char* pos_ = nullptr;
    bool good_ = false;
    int32_t length_ = 0;
};

}  // namespace SERI
