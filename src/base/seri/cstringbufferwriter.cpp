/*
 * Formats values as text in a staging area and moves them in batches to the target string. Pieces
 * enter through stage, which first lets makeRoom empty a well-filled area and so give the
 * threshold callback its chance. An explicit flush and the destructor empty the area without that
 * callback. Numbers are followed by one blank that separates them, while strings are quoted by
 * CUtilities.
 */
#include "seri/cstringbufferwriter.h"

#include <cstdio>
#include <cstring>

#include "bti/cbytearray.h"
#include "seri/cutilities.h"
#include "seri/textnumber.h"

namespace SERI {

CStringBufferWriter::CStringBufferWriter(std::string* target, IStringBufferCB* callback, int32_t threshold)
    : buffer_(target, callback, threshold) {}

// Staged text still goes to the target here, so the target string must outlive the writer.
CStringBufferWriter::~CStringBufferWriter() { flush(); }

void CStringBufferWriter::flush() {
    const int32_t staged = static_cast<int32_t>(fill_ - staging_);
    fill_ = staging_;
    // Without notification, so a callback that flushes this writer is not called again by that
    // flush.
    buffer_.append(staging_, staged, false);
}

// Staged characters count as written: 100 in the target and 20 staged give 120.
int32_t CStringBufferWriter::getCurrentPos() { return buffer_.getLength() + static_cast<int32_t>(fill_ - staging_); }

void CStringBufferWriter::makeRoom() {
    // The length of the coming piece is not looked at. With 479 characters staged nothing is
    // emptied, so the area needs room behind them for the longest piece passed to stage.
    if (fill_ - staging_ >= 480) {
        // Emptied first: the callback may flush this writer.
        const int32_t staged = static_cast<int32_t>(fill_ - staging_);
        fill_ = staging_;
        buffer_.append(staging_, staged, true);
    }
}

void CStringBufferWriter::stage(const char* text, size_t length) {
    makeRoom();
    std::memcpy(fill_, text, length);
    fill_ += length;
}

BTI::ITypedWriter& CStringBufferWriter::operator<<(uint8_t value) {
    const char c = static_cast<char>(value);
    stage(&c, 1);
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::operator<<(char value) {
    stage(&value, 1);
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::operator<<(const BTI::CByteArray& value) {
    std::string text;
    if (value.getLength() > 0)
        CUtilities::encodeBase64(reinterpret_cast<const char*>(value.getConstData()), value.getLength(), text);
    // Goes out as a quoted string, the form CStringBufferReader expects; an empty array passes an
    // empty text.
    return *this << text;
}

BTI::ITypedWriter& CStringBufferWriter::operator<<(uint16_t value) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%hu ", value);
    stage(text, static_cast<size_t>(n));
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::operator<<(uint32_t value) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%u ", value);
    stage(text, static_cast<size_t>(n));
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::operator<<(const std::string& value) {
    CUtilities::writeQuotedString(value, *this);
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::operator<<(int16_t value) {
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%hi ", value);
    stage(text, static_cast<size_t>(n));
    return *this;
}

BTI::ITypedWriter& CStringBufferWriter::operator<<(int32_t value) {
    // The longest text is -2147483648 with its blank, 12 characters and the terminator, so 16
    // bytes are enough.
    char text[16];
    const int n = std::snprintf(text, sizeof text, "%d ", value);
    stage(text, static_cast<size_t>(n));
    return *this;
}

// Widened to double, so both types share one text form.
BTI::ITypedWriter& CStringBufferWriter::operator<<(float value) { return *this << static_cast<double>(value); }

BTI::ITypedWriter& CStringBufferWriter::operator<<(double value) {
    std::string text = formatExponent(value);
    text += ' ';
    stage(text.data(), text.size());
    return *this;
}

// Written as the number 1 or 0, which the bool read of CStringBufferReader parses as a number.
BTI::ITypedWriter& CStringBufferWriter::operator<<(bool value) { return *this << static_cast<int16_t>(value ? 1 : 0); }

int32_t CStringBufferWriter::writeRaw(const char* data, int32_t length) {
    // Staged text has to reach the target first, or the raw bytes would come out ahead of values
    // written before them. The raw bytes bypass the staging area, so their length is not bound by
    // it.
    flush();
    buffer_.append(data, length, true);
    return length;
}

int32_t CStringBufferWriter::writeRaw(const unsigned char* data, int32_t length) {
    return writeRaw(reinterpret_cast<const char*>(data), length);
}

}  // namespace SERI
