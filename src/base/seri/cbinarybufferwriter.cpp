#include "seri/cbinarybufferwriter.h"

#include <cstring>

#include "bti/cbytearray.h"
#include "seri/seritrace.h"

namespace SERI {

CBinaryBufferWriter::CBinaryBufferWriter(std::string* target, IStringBufferCB* callback, int32_t threshold)
    : buffer_(target, callback, threshold) {}

CBinaryBufferWriter::~CBinaryBufferWriter() { flush(); }

void CBinaryBufferWriter::flush() {
    const int32_t staged = static_cast<int32_t>(fill_ - staging_);
    fill_ = staging_;
    buffer_.append(staging_, staged, false);
}

int32_t CBinaryBufferWriter::getCurrentPos() { return buffer_.getLength() + static_cast<int32_t>(fill_ - staging_); }

void CBinaryBufferWriter::stage(const void* bytes, size_t length) {
    if (fill_ - staging_ >= 496) {
        // Emptied first: the callback may flush this writer.
        const int32_t staged = static_cast<int32_t>(fill_ - staging_);
        fill_ = staging_;
        buffer_.append(staging_, staged, true);
    }
    // The target is little-endian like the stored format.
    std::memcpy(fill_, bytes, length);
    fill_ += length;
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(uint8_t value) {
    stage(&value, 1);
    return *this;
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(char value) {
    stage(&value, 1);
    return *this;
}

// A length that does not fit 16 bits is refused: nothing is written and the
// writer turns invalid, so the streamer above reports a write error.
void CBinaryBufferWriter::writeCounted(const char* data, size_t length) {
    if (length > 0xFFFF) {
        trace(TCSI::TL_ERROR, "CBinaryBufferWriter: string of " + std::to_string(length) +
                                  " bytes does not fit its 16-bit length, refused");
        valid_ = false;
        return;
    }
    *this << static_cast<uint16_t>(length);
    if (length > 0) writeRaw(data, static_cast<int32_t>(length));
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(const char* value) {
    const char* text = value != nullptr ? value : "";
    writeCounted(text, std::strlen(text));
    return *this;
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(const std::string& value) {
    flush();
    writeCounted(value.data(), value.size());
    return *this;
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(const BTI::CByteArray& value) {
    *this << value.getLength();
    if (value.getLength() > 0) writeRaw(value.getConstData(), value.getLength());
    return *this;
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(uint16_t value) {
    stage(&value, sizeof value);
    return *this;
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(uint32_t value) {
    stage(&value, sizeof value);
    return *this;
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(int16_t value) {
    stage(&value, sizeof value);
    return *this;
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(int32_t value) {
    stage(&value, sizeof value);
    return *this;
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(float value) {
    stage(&value, sizeof value);
    return *this;
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(double value) {
    stage(&value, sizeof value);
    return *this;
}

BTI::ITypedWriter& CBinaryBufferWriter::operator<<(bool value) { return *this << static_cast<int16_t>(value ? 1 : 0); }

BTI::ITypedWriter& CBinaryBufferWriter::setCurrentPos(int32_t) {
    trace(TCSI::TL_WARNING, "operation setCurrentPos in BinaryBufferWriter depreciated!");
    return *this;
}

int32_t CBinaryBufferWriter::writeRaw(const char* data, int32_t length) {
    flush();
    if (length > 0) buffer_.append(data, length, true);
    return length;
}

int32_t CBinaryBufferWriter::writeRaw(const unsigned char* data, int32_t length) {
    return writeRaw(reinterpret_cast<const char*>(data), length);
}

}  // namespace SERI
