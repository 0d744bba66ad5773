#include "adx/cadxoutputstreamcounter.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "bti/cbytearray.h"

namespace ADX {

template <typename T>
BTI::ITypedWriter& CADXOutputStreamCounter::addFormatted(const char* format, T value) {
    const int n = std::snprintf(buffer_, sizeof buffer_, format, value);
    if (n > 0) count_ += n;
    return *this;
}

BTI::ITypedWriter& CADXOutputStreamCounter::operator<<(char) {
    ++count_;
    return *this;
}
BTI::ITypedWriter& CADXOutputStreamCounter::operator<<(const char* value) {
    if (value != nullptr) count_ += static_cast<int32_t>(std::strlen(value));
    return *this;
}
BTI::ITypedWriter& CADXOutputStreamCounter::operator<<(const BTI::CByteArray& value) {
    // Standard base64 with padding: 4 characters per started group of 3 bytes.
    count_ += static_cast<int32_t>((value.getLength() + 2) / 3 * 4);
    return *this;
}
BTI::ITypedWriter& CADXOutputStreamCounter::operator<<(uint16_t value) { return addFormatted("%hu ", value); }
BTI::ITypedWriter& CADXOutputStreamCounter::operator<<(uint32_t value) {
    return addFormatted("%lu ", static_cast<unsigned long>(value));
}
BTI::ITypedWriter& CADXOutputStreamCounter::operator<<(const std::string& value) {
    count_ += static_cast<int32_t>(value.size()) + 2;
    return *this;
}
BTI::ITypedWriter& CADXOutputStreamCounter::operator<<(int16_t value) { return addFormatted("%hi ", value); }
BTI::ITypedWriter& CADXOutputStreamCounter::operator<<(int32_t value) {
    return addFormatted("%li ", static_cast<long>(value));
}
BTI::ITypedWriter& CADXOutputStreamCounter::operator<<(float value) {
    return addFormatted("%e ", static_cast<double>(value));
}
BTI::ITypedWriter& CADXOutputStreamCounter::operator<<(double value) { return addFormatted("%le ", value); }
BTI::ITypedWriter& CADXOutputStreamCounter::operator<<(uint8_t) {
    ++count_;
    return *this;
}
BTI::ITypedWriter& CADXOutputStreamCounter::setCurrentPos(int32_t pos) {
    count_ = pos;
    return *this;
}
int32_t CADXOutputStreamCounter::writeRaw(const char*, int32_t length) {
    if (length > 0) count_ += length;
    return length > 0 ? length : 0;
}
int32_t CADXOutputStreamCounter::writeRaw(const unsigned char*, int32_t length) {
    if (length > 0) count_ += length;
    return length > 0 ? length : 0;
}

}  // namespace ADX
