#pragma once
// Typed reader that parses text values from a character buffer. Parsing is
// bounded by the buffer's size; a value that does not parse leaves its
// variable unchanged and the reader not good.
#include <string>

#include "bti/itypedreader.h"

namespace SERI {

class CStringBufferReader : public BTI::ITypedReader {
public:
    CStringBufferReader();
    CStringBufferReader(const char* text, int32_t size);
    void update(const char* text, int32_t size);

    using BTI::ITypedReader::operator>>;
    int32_t getCurrentPos() override { return static_cast<int32_t>(pos_ - start_); }
    bool isValid() override;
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
    const char* end() const { return start_ + size_; }
    void fail();
    // Scans one number at the read position; a text that is no number fails the reader.
    template <class T>
    bool readNumber(int32_t (*scan)(const char*, const char*, T&), T& value);

    const char* start_ = nullptr;
    const char* pos_ = nullptr;
    int32_t size_ = 0;
    bool failed_ = false;
};

}  // namespace SERI
