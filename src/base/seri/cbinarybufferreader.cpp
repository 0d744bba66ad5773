#include "seri/cbinarybufferreader.h"

#include <cstring>

#include "bti/cbytearray.h"
#include "seri/seritrace.h"
#include "fatal/assertionfailed.h"

namespace SERI {

CBinaryBufferReader::CBinaryBufferReader() = default;

CBinaryBufferReader::CBinaryBufferReader(const char* data, int32_t length) { update(data, length); }

void CBinaryBufferReader::update(const char* data, int32_t length) {
    TQX_CHECK(data != nullptr && length >= 0);
    start_ = data;
    pos_ = data;
    length_ = length;
    good_ = length > 0;
}

bool CBinaryBufferReader::checkForRead(int32_t n) {
    if (good_) {
        good_ = static_cast<int64_t>(pos_ - start_) + n <= length_;
        if (!good_) trace(TCSI::TL_ERROR, "CBinaryBufferReader::checkForRead tried to read behind end!");
    }
    return good_;
}

template <class T>
void CBinaryBufferReader::readFixed(T& value) {
    if (start_ != nullptr && checkForRead(static_cast<int32_t>(sizeof(T)))) {
        std::memcpy(&value, pos_, sizeof(T));
        pos_ += sizeof(T);
    }
}

BTI::ITypedReader& CBinaryBufferReader::operator>>(uint8_t& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryBufferReader::operator>>(char& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryBufferReader::operator>>(uint16_t& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryBufferReader::operator>>(uint32_t& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryBufferReader::operator>>(int16_t& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryBufferReader::operator>>(int32_t& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryBufferReader::operator>>(float& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryBufferReader::operator>>(double& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryBufferReader::operator>>(bool& value) {
    uint16_t raw = 0;
    if (start_ != nullptr && checkForRead(2)) {
        std::memcpy(&raw, pos_, 2);
        pos_ += 2;
        value = raw != 0;
    }
    return *this;
}

BTI::ITypedReader& CBinaryBufferReader::operator>>(std::string& value) {
    uint16_t length = 0;
    if (!isValid()) return *this;
    *this >> length;
    if (!good_) return *this;
    value.clear();
    if (length == 0) return *this;
    // Never more than the bytes that remain.
    const int32_t n = length < getRemaining() ? length : getRemaining();
    value.resize(static_cast<size_t>(n));
    const int32_t got = readRaw(value.data(), n);
    value.resize(static_cast<size_t>(got));
    if (n < length) {
        good_ = false;
        trace(TCSI::TL_ERROR, "CBinaryBufferReader::checkForRead tried to read behind end!");
    }
    return *this;
}

BTI::ITypedReader& CBinaryBufferReader::operator>>(BTI::CByteArray& value) {
    uint16_t length = 0;
    if (!isValid()) return *this;
    *this >> length;
    if (!good_ || length == 0) return *this;
    if (length > getRemaining()) {
        // Checked before anything is allocated; the array keeps its bytes.
        good_ = false;
        trace(TCSI::TL_ERROR, "CBinaryBufferReader::checkForRead tried to read behind end!");
        return *this;
    }
    value.allocate(length);
    readRaw(value.getData(), length);
    return *this;
}

int32_t CBinaryBufferReader::readRaw(char* data, int32_t length) {
    if (length <= 0) return 0;
    TQX_CHECK(data != nullptr);
    if (start_ == nullptr) return 0;
    const int32_t consumed = static_cast<int32_t>(pos_ - start_);
    if (consumed >= length_) return 0;
    const int32_t n = length < length_ - consumed ? length : length_ - consumed;
    std::memcpy(data, pos_, static_cast<size_t>(n));
    pos_ += n;
    // A block that reaches the end exactly clears the flag.
    good_ = good_ && (pos_ - start_) < length_;
    return n;
}

int32_t CBinaryBufferReader::readRaw(unsigned char* data, int32_t length) {
    return readRaw(reinterpret_cast<char*>(data), length);
}

const char* CBinaryBufferReader::peekRaw(int32_t& length) {
    const int32_t consumed = static_cast<int32_t>(pos_ - start_);
    length = start_ != nullptr && consumed < length_ ? length_ - consumed : 0;
    return length != 0 ? pos_ : nullptr;
}

int32_t CBinaryBufferReader::skipRaw(int32_t length) {
    int32_t left = 0;
    if (length <= 0 || peekRaw(left) == nullptr) return 0;
    const int32_t n = length < left ? length : left;
    pos_ += n;
    good_ = good_ && (pos_ - start_) < length_;
    return n;
}

BTI::ITypedReader& CBinaryBufferReader::setCurrentPos(int32_t pos) {
    TQX_CHECK(pos >= 0);
    if (pos >= length_) {
        good_ = false;
    } else if (start_ != nullptr) {
        good_ = true;
        pos_ = start_ + pos;
    }
    return *this;
}

}  // namespace SERI
