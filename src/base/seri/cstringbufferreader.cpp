/*
 * Parses text values from a borrowed character range, moving pos_ behind each value that was read.
 * Numbers go through readNumber and a scan function, strings stand in quotes, and byte arrays are
 * Base64 inside such a string. A failed parse sets failed_, which blocks further string and number
 * reads until update is called; single characters and raw reads look only at the range.
 */
#include "seri/cstringbufferreader.h"

#include <cstdlib>
#include <cstring>

#include "bti/cbytearray.h"
#include "seri/cutilities.h"
#include "seri/seritrace.h"
#include "seri/textnumber.h"
#include "fatal/assertionfailed.h"

namespace SERI {

CStringBufferReader::CStringBufferReader() = default;

CStringBufferReader::CStringBufferReader(const char* text, int32_t size) { update(text, size); }

// The text is not copied, so it must stay in place while the reader is used. An empty text is
// allowed, but not a null pointer.
void CStringBufferReader::update(const char* text, int32_t size) {
    TQX_CHECK(text != nullptr && size >= 0);
    start_ = text;
    pos_ = text;
    size_ = size;
    failed_ = false;
}

// Also false once the last character has been consumed, so false after a value does not mean that
// the value failed.
bool CStringBufferReader::isValid() { return start_ != nullptr && !failed_ && pos_ < end(); }

void CStringBufferReader::fail() { failed_ = true; }

BTI::ITypedReader& CStringBufferReader::operator>>(uint8_t& value) {
    if (start_ != nullptr && pos_ < end()) value = static_cast<uint8_t>(*pos_++);
    return *this;
}

BTI::ITypedReader& CStringBufferReader::operator>>(char& value) {
    if (start_ != nullptr && pos_ < end()) value = *pos_++;
    return *this;
}

BTI::ITypedReader& CStringBufferReader::operator>>(std::string& value) {
    if (!isValid()) return *this;
    // Works on a copy of the position: pos_ and value change only when the closing quote is found.
    // Whatever stands before the opening quote is skipped.
    const char* p = pos_;
    while (p < end() && *p != '"') ++p;
    if (p >= end()) {
        fail();
        return *this;
    }
    ++p;
    std::string text;
    while (p < end()) {
        const char c = *p++;
        if (c == '\\') {
            if (p >= end()) break;
            // The character after a backslash is taken as it is: an escaped quote gives a quote,
            // and a backslash with n gives the letter n, not a line break.
            text += *p++;
        } else if (c == '"') {
            value = std::move(text);
            pos_ = p;
            return *this;
        } else {
            text += c;
        }
    }
    // No closing quote, or a backslash at the very end.
    fail();
    return *this;
}

BTI::ITypedReader& CStringBufferReader::operator>>(BTI::CByteArray& value) {
    if (!isValid()) return *this;
    // Kept so that a refused array puts the reader back in front of its quoted text.
    const char* before = pos_;
    std::string text;
    *this >> text;
    if (failed_) return *this;
    char* bytes = nullptr;
    const int32_t length = CUtilities::decodeBase64(text, &bytes);
    // The largest length accepted is 65534; 65535 is refused and value is left alone.
    if (length > 65534) {
        std::free(bytes);
        trace(TCSI::TL_ERROR, "CStringBufferReader: byte array of " + std::to_string(length) + " bytes refused");
        pos_ = before;
        fail();
        return *this;
    }
    // The decoded buffer is freed here unless attach gets it, so an empty result must not skip the
    // free.
    if (length == 0) {
        std::free(bytes);
        value.allocate(0);
    } else {
        value.attach(reinterpret_cast<uint8_t*>(bytes), static_cast<uint32_t>(length));
    }
    return *this;
}

// The scan function returns how many characters it used, with 0 for no number. A scan of 3
// characters at position 4 leaves the reader at 7.
template <class T>
bool CStringBufferReader::readNumber(int32_t (*scan)(const char*, const char*, T&), T& value) {
    if (start_ == nullptr || failed_) return false;
    const int32_t n = scan(pos_, end(), value);
    if (n == 0) {
        fail();
        return false;
    }
    pos_ += n;
    return true;
}

BTI::ITypedReader& CStringBufferReader::operator>>(uint16_t& value) {
    uint32_t v = 0;
    // Keeps the low 16 bits: a scanned 65537 gives 1.
    if (readNumber(scanUnsigned, v)) value = static_cast<uint16_t>(v);
    return *this;
}

BTI::ITypedReader& CStringBufferReader::operator>>(uint32_t& value) {
    uint32_t v = 0;
    if (readNumber(scanUnsigned, v)) value = v;
    return *this;
}

BTI::ITypedReader& CStringBufferReader::operator>>(int16_t& value) {
    // "%hi": the low 16 bits of the number.
    int64_t v = 0;
    if (readNumber(scanSigned, v))
        value = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFF));
    return *this;
}

BTI::ITypedReader& CStringBufferReader::operator>>(int32_t& value) {
    int64_t v = 0;
    // A number beyond 32 bits is cut, not refused: on the usual two's complement platforms a
    // scanned 4294967295 gives -1.
    if (readNumber(scanSigned, v)) value = static_cast<int32_t>(v);
    return *this;
}

BTI::ITypedReader& CStringBufferReader::operator>>(bool& value) {
    // Only the low byte of the number counts: 256 reads as false.
    int64_t v = 0;
    if (readNumber(scanSigned, v)) value = (static_cast<uint64_t>(v) & 0xFF) != 0;
    return *this;
}

BTI::ITypedReader& CStringBufferReader::operator>>(float& value) {
    double v = 0.0;
    if (readNumber(scanDouble, v)) value = static_cast<float>(v);
    return *this;
}

BTI::ITypedReader& CStringBufferReader::operator>>(double& value) {
    double v = 0.0;
    if (readNumber(scanDouble, v)) value = v;
    return *this;
}

int32_t CStringBufferReader::readRaw(char* data, int32_t length) {
    if (start_ == nullptr || length <= 0 || pos_ >= end()) return 0;
    const int32_t left = static_cast<int32_t>(end() - pos_);
    // Copies what is there: asked for 10 with 4 left, it copies 4 and returns 4.
    const int32_t n = length < left ? length : left;
    std::memcpy(data, pos_, static_cast<std::size_t>(n));
    pos_ += n;
    return n;
}

int32_t CStringBufferReader::readRaw(unsigned char* data, int32_t length) {
    return readRaw(reinterpret_cast<char*>(data), length);
}

BTI::ITypedReader& CStringBufferReader::setCurrentPos(int32_t pos) {
    // A position outside the text is ignored and the reader stays where it is. The end itself is
    // outside: with size 10 the positions 0 to 9 are accepted.
    if (start_ != nullptr && pos >= 0 && pos < size_) pos_ = start_ + pos;
    return *this;
}

}  // namespace SERI
