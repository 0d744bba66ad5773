/*
 * Moves a position through a byte block it does not copy, checking each length against what is
 * left. The first failure makes the reader bad for good, so a caller can read a whole record and
 * test isValid once at the end.
 */
#include "pla/crecordreader.h"

#include <cstring>

#include "bti/cbytearray.h"
#include "fatal/assertionfailed.h"

namespace PLA {

// Comparing n with the bytes left, instead of adding it to pos_, cannot overflow for a huge n.
bool CRecordReader::take(void* out, int32_t n) {
    if (!good_ || n < 0 || n > length_ - pos_) {
        good_ = false;
        return false;
    }
    if (out != nullptr && n > 0) std::memcpy(out, data_ + pos_, static_cast<std::size_t>(n));
    pos_ += n;
    return true;
}

BTI::ITypedReader& CRecordReader::operator>>(bool& value) {
    // A bool takes two bytes in the record, and any value but zero is true.
    uint16_t raw;
    if (take(&raw, 2)) value = raw != 0;
    return *this;
}

BTI::ITypedReader& CRecordReader::operator>>(std::string& value) {
    uint16_t length;
    if (!take(&length, 2)) return *this;
    // With a length of 10 and 6 bytes left the read fails and value keeps its old text.
    if (length > length_ - pos_) {
        good_ = false;
        return *this;
    }
    value.assign(data_ + pos_, length);
    pos_ += length;
    return *this;
}

BTI::ITypedReader& CRecordReader::operator>>(BTI::CByteArray& value) {
    uint16_t length;
    if (!take(&length, 2)) return *this;
    if (length > length_ - pos_) {
        good_ = false;
        return *this;
    }
    // Allocated only after the length has passed the check.
    value.allocate(length);
    if (length) take(value.getData(), length);
    return *this;
}

int32_t CRecordReader::readRaw(char* data, int32_t length) {
    TQX_CHECK(data != nullptr);
    if (length <= 0) return 0;
    return take(data, length) ? length : 0;
}

int32_t CRecordReader::readRaw(unsigned char* data, int32_t length) {
    return readRaw(reinterpret_cast<char*>(data), length);
}

const char* CRecordReader::peekRaw(int32_t& length) {
    length = good_ ? length_ - pos_ : 0;
    return length != 0 ? data_ + pos_ : nullptr;
}

int32_t CRecordReader::skipRaw(int32_t length) {
    if (length <= 0) return 0;
    return take(nullptr, length) ? length : 0;
}

BTI::ITypedReader& CRecordReader::setCurrentPos(int32_t pos) {
    // The exact end is a valid position. Moving back does not make a bad reader good again.
    if (pos < 0 || pos > length_)
        good_ = false;
    else
        pos_ = pos;
    return *this;
}

}  // namespace PLA
