#include "seri/cbinaryreader.h"

#include <cstring>

#include "bti/cbytearray.h"
#include "fsai/ireader.h"

namespace SERI {

CBinaryReader::CBinaryReader(const MMU::CGenericRcPtr<FSAI::IReader>& file)
    : window_(new char[WINDOW]), pos_(window_), file_(file) {
    if (file_.isNull() || !file_->isGood()) {
        good_ = false;
        return;
    }
    file_->seek(0, 2);
    fileSize_ = file_->tell();
    file_->seek(0, 0);
    if (fileSize_ <= 0) {
        good_ = false;
        return;
    }
    setCurrentPos(0);
}

CBinaryReader::~CBinaryReader() { delete[] window_; }

BTI::ITypedReader& CBinaryReader::setCurrentPos(int32_t pos) {
    if (!good_) return *this;
    if (pos < 0 || pos >= fileSize_) {
        good_ = false;
        return *this;
    }
    offset_ = pos;
    file_->seek(pos, 0);
    const int32_t want = fileSize_ - pos < WINDOW ? fileSize_ - pos : WINDOW;
    windowFill_ = static_cast<int32_t>(file_->read(window_, static_cast<uint32_t>(want)));
    pos_ = window_;
    return *this;
}

bool CBinaryReader::ensure(int32_t n) {
    if (!good_) return false;
    if (n > WINDOW) return false;
    good_ = static_cast<int64_t>(getCurrentPos()) + n <= fileSize_;
    if (!good_) return false;
    if ((pos_ - window_) + n > windowFill_) setCurrentPos(getCurrentPos());
    // A file that delivered fewer bytes than it announced.
    if ((pos_ - window_) + n > windowFill_) good_ = false;
    return good_;
}

template <class T>
void CBinaryReader::readFixed(T& value) {
    if (!ensure(static_cast<int32_t>(sizeof(T)))) return;
    std::memcpy(&value, pos_, sizeof(T));
    pos_ += sizeof(T);
}

BTI::ITypedReader& CBinaryReader::operator>>(uint8_t& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryReader::operator>>(char& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryReader::operator>>(uint16_t& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryReader::operator>>(uint32_t& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryReader::operator>>(int16_t& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryReader::operator>>(int32_t& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryReader::operator>>(float& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryReader::operator>>(double& value) {
    readFixed(value);
    return *this;
}

BTI::ITypedReader& CBinaryReader::operator>>(bool& value) {
    uint16_t raw = 0;
    if (!ensure(2)) return *this;
    std::memcpy(&raw, pos_, 2);
    pos_ += 2;
    value = raw != 0;
    return *this;
}

BTI::ITypedReader& CBinaryReader::operator>>(std::string& value) {
    uint16_t length = 0;
    if (!good_) return *this;
    *this >> length;
    if (!good_) return *this;
    value.clear();
    if (length == 0) return *this;
    // Never more than the file holds.
    const int32_t left = fileSize_ - getCurrentPos();
    const int32_t n = length < left ? length : left;
    value.resize(static_cast<size_t>(n));
    const int32_t got = readRaw(value.data(), n);
    value.resize(static_cast<size_t>(got > 0 ? got : 0));
    if (n < length) good_ = false;
    return *this;
}

BTI::ITypedReader& CBinaryReader::operator>>(BTI::CByteArray& value) {
    uint16_t length = 0;
    if (!good_) return *this;
    *this >> length;
    if (!good_ || length == 0) return *this;
    if (length > fileSize_ - getCurrentPos()) {
        good_ = false;
        return *this;
    }
    value.allocate(length);
    readRaw(value.getData(), length);
    return *this;
}

int32_t CBinaryReader::readRaw(char* data, int32_t length) {
    if (!good_ || length < 1) return 0;
    if (ensure(length)) {
        std::memcpy(data, pos_, static_cast<size_t>(length));
        pos_ += length;
        return length;
    }
    // A block that the file cuts short has cleared the flag; one larger than
    // the window has not and goes to the file.
    const int32_t current = getCurrentPos();
    if (current >= fileSize_) {
        good_ = false;
        return 0;
    }
    const int32_t n = length < fileSize_ - current ? length : fileSize_ - current;
    if ((pos_ - window_) + n <= windowFill_) {
        std::memcpy(data, pos_, static_cast<size_t>(n));
        pos_ += n;
        return n;
    }
    file_->seek(current, 0);
    const int32_t got = static_cast<int32_t>(file_->read(data, static_cast<uint32_t>(n)));
    const int32_t next = current + (got > 0 ? got : 0);
    if (good_ && next < fileSize_) {
        setCurrentPos(next);
    } else {
        offset_ = next;
        windowFill_ = 0;
        pos_ = window_;
        good_ = false;
    }
    return n;
}

int32_t CBinaryReader::readRaw(unsigned char* data, int32_t length) {
    return readRaw(reinterpret_cast<char*>(data), length);
}

}  // namespace SERI
