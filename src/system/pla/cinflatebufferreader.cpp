/*
 * Inflates a zlib stream from the caller's buffer and decodes little-endian values from the
 * output. The typed operators go through read(), which serves small requests from the look-ahead
 * and sends large ones straight to inflateInto(). status_ holds zlib's last answer and error_ what
 * the caller has been told; the first moves into the second once the bytes before it are handed
 * out. After the last value, atEndOfStream() settles whether the stream ended there.
 */
#include "pla/cinflatebufferreader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "bti/cbytearray.h"
#include "pla/platrace.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {

template <typename T>
T fromLittleEndian(const unsigned char* b) {
    uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(b[i]) << (8 * i);
    return static_cast<T>(v);
}
}  // namespace

CInflateBufferReader::CInflateBufferReader(const void* data, int32_t length, uint32_t limit)
    : stream_(std::make_unique<z_stream_s>()), limit_(limit) {
    TQX_CHECK(length >= 0 && (data != nullptr || length == 0));
    // Null zalloc, zfree and opaque make zlib use its own allocator; they must be set before
    // inflateInit.
    std::memset(stream_.get(), 0, sizeof(z_stream_s));
    // The whole input is offered at once and never refilled, so a truncated or empty buffer passes
    // here and shows as Z_BUF_ERROR on a later read.
    stream_->next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream_->avail_in = static_cast<uInt>(length);
    const int result = inflateInit(stream_.get());
    initialised_ = result == Z_OK;
    error_ = result;
    if (!isValid()) {
        trace(TCSI::TL_ERROR,
              "PLA::CInflateBufferReader constructor failed - invalid data! z_err: " + std::to_string(error_));
    }
}

CInflateBufferReader::~CInflateBufferReader() {
    if (initialised_) inflateEnd(stream_.get());
}

void CInflateBufferReader::traceFailure(const char* what) {
    trace(TCSI::TL_ERROR, std::string(what) + std::to_string(error_));
}

// With 6 bytes of content, reads of 4 deliver 4, then 2 with error_ at Z_STREAM_END, which is
// still valid, then 0 with ERROR_PAST_END.
uint32_t CInflateBufferReader::read(void* destination, uint32_t count) {
    if (!isValid()) return 0;
    const uint64_t room = produced_ < limit_ ? limit_ - produced_ : 0;
    const uint32_t allowed = static_cast<uint32_t>(std::min<uint64_t>(count, room));
    // A valid reader with a non-zero error_ stands at Z_STREAM_END. This applies to a count of 0
    // too, which is why the callers skip empty reads.
    if (error_ != 0) error_ = ERROR_PAST_END;
    auto* out = static_cast<unsigned char*>(destination);
    uint32_t delivered = 0;
    while (delivered < allowed && error_ == 0) {
        if (aheadAt_ < aheadEnd_) {
            const uint32_t n = std::min(allowed - delivered, aheadEnd_ - aheadAt_);
            std::memcpy(out + delivered, ahead_.get() + aheadAt_, n);
            aheadAt_ += n;
            delivered += n;
            continue;
        }
        // What the inflater met behind the bytes handed out shows when more are asked for.
        if (status_ != 0) {
            error_ = status_;
            break;
        }
        const uint32_t wanted = allowed - delivered;
        // The look-ahead is empty here, so a large request can bypass it without overtaking any
        // byte, and saves a copy.
        if (wanted >= kAhead) {
            delivered += inflateInto(out + delivered, wanted);
        } else {
            fillAhead();
        }
    }
    // The end of the stream shows as soon as everything before it is handed out.
    if (error_ == 0 && aheadAt_ == aheadEnd_ && status_ == Z_STREAM_END) error_ = Z_STREAM_END;
    produced_ += delivered;
    // Other short reads have set error_ by now, so only the limit is left as the cause.
    if (error_ == 0 && delivered < count) {
        error_ = ERROR_LIMIT;
        trace(TCSI::TL_ERROR,
              "PLA::CInflateBufferReader failed - inflated data exceeds " + std::to_string(limit_) + " bytes");
        return delivered;
    }
    if (!isValid()) traceFailure("PLA::CInflateBufferReader failed - invalid data! z_err: ");
    return delivered;
}

// Bytes made before an error are still counted and handed out; the error waits in status_.
// Truncated input ends the loop through Z_BUF_ERROR.
uint32_t CInflateBufferReader::inflateInto(unsigned char* destination, uint32_t count) {
    stream_->next_out = destination;
    stream_->avail_out = count;
    while (stream_->avail_out > 0 && status_ == 0) status_ = inflate(stream_.get(), Z_NO_FLUSH);
    const uint32_t made = count - stream_->avail_out;
    inflated_ += made;
    return made;
}

// Must run only with an empty look-ahead, as it restarts aheadAt_. The room counts from inflated_,
// not produced_: with a limit of 5000 the first fill gets at most 4096 bytes, the next at most
// 904.
void CInflateBufferReader::fillAhead() {
    if (!ahead_) ahead_ = std::make_unique<unsigned char[]>(kAhead);
    const uint64_t room = inflated_ < limit_ ? limit_ - inflated_ : 0;
    aheadAt_ = 0;
    aheadEnd_ = inflateInto(ahead_.get(), static_cast<uint32_t>(std::min<uint64_t>(kAhead, room)));
}

bool CInflateBufferReader::atEndOfStream() {
    if (error_ == Z_STREAM_END) return true;
    if (error_ != 0) return false;
    if (aheadAt_ < aheadEnd_) {
        error_ = Z_DATA_ERROR;  // content goes on behind what was read
    } else if (status_ != 0) {
        error_ = status_;  // an error the inflater met behind the last value
    } else {
        // Reached when the inflater has not yet looked at what follows, for instance because the
        // content filled the room exactly. One spare byte lets it go on to the checksum. Every
        // outcome leaves error_ non-zero, so no later read continues behind a swallowed byte.
        unsigned char extra;
        stream_->next_out = &extra;
        stream_->avail_out = 1;
        error_ = inflate(stream_.get(), Z_NO_FLUSH);
        if (error_ == Z_STREAM_END && stream_->avail_out == 1) return true;
        if (error_ == 0 || error_ == Z_STREAM_END) error_ = Z_DATA_ERROR;  // content goes on behind the end
    }
    traceFailure("PLA::CInflateBufferReader failed - invalid data! z_err: ");
    return false;
}

template <typename U>
uint32_t CInflateBufferReader::readOver(U& bits) {
    // The value's own bytes are the output: those that do not arrive keep what it held.
    unsigned char b[sizeof(U)];
    // If bits holds 0x11223344 and only AA BB arrive, b goes from 44 33 22 11 to AA BB 22 11,
    // giving 0x1122BBAA.
    for (std::size_t i = 0; i < sizeof(U); ++i)
        b[i] = static_cast<unsigned char>(static_cast<uint64_t>(bits) >> (8 * i));
    const uint32_t n = read(b, sizeof(U));
    bits = fromLittleEndian<U>(b);
    return n;
}

template <typename U, typename T>
void CInflateBufferReader::readBitsOf(T& value) {
    static_assert(sizeof(U) == sizeof(T));
    U bits;
    std::memcpy(&bits, &value, sizeof(T));
    readOver(bits);
    std::memcpy(&value, &bits, sizeof(T));
}

BTI::ITypedReader& CInflateBufferReader::operator>>(uint8_t& value) {
    readOver(value);
    return *this;
}

BTI::ITypedReader& CInflateBufferReader::operator>>(char& value) {
    readBitsOf<uint8_t>(value);
    return *this;
}

BTI::ITypedReader& CInflateBufferReader::operator>>(uint16_t& value) {
    readOver(value);
    return *this;
}

BTI::ITypedReader& CInflateBufferReader::operator>>(int16_t& value) {
    readBitsOf<uint16_t>(value);
    return *this;
}

BTI::ITypedReader& CInflateBufferReader::operator>>(uint32_t& value) {
    readOver(value);
    return *this;
}

BTI::ITypedReader& CInflateBufferReader::operator>>(int32_t& value) {
    readBitsOf<uint32_t>(value);
    return *this;
}

BTI::ITypedReader& CInflateBufferReader::operator>>(float& value) {
    readBitsOf<uint32_t>(value);
    return *this;
}

BTI::ITypedReader& CInflateBufferReader::operator>>(double& value) {
    readBitsOf<uint64_t>(value);
    return *this;
}

BTI::ITypedReader& CInflateBufferReader::operator>>(bool& value) {
    // Two bytes, 0 or 1 as written; any value that is not 0 reads as true.
    uint16_t bits = value ? 1 : 0;
    readOver(bits);
    value = bits != 0;
    return *this;
}

BTI::ITypedReader& CInflateBufferReader::operator>>(std::string& value) {
    uint16_t length = 0;
    *this >> length;
    if (!isValid()) return *this;
    value.resize(length);
    // A zero length skips read(): the prefix may have been the last content, and even an empty
    // read would then end in ERROR_PAST_END. A short read leaves an empty string, not a partial
    // one.
    if (length != 0 && read(value.data(), length) != length) value.clear();
    return *this;
}

BTI::ITypedReader& CInflateBufferReader::operator>>(BTI::CByteArray& value) {
    uint16_t length = 0;
    *this >> length;
    if (!isValid() || length == 0) return *this;
    value.allocate(length);
    read(value.getData(), length);
    return *this;
}

int32_t CInflateBufferReader::readRaw(char* data, int32_t length) {
    TQX_CHECK(data != nullptr);
    if (!isValid() || length <= 0) return 0;
    const uint32_t n = read(data, static_cast<uint32_t>(length));
    // After an error the answer is 0 even if bytes already reached data; a short count comes back
    // only at the end of the stream.
    return isValid() ? static_cast<int32_t>(n) : 0;
}

int32_t CInflateBufferReader::readRaw(unsigned char* data, int32_t length) {
    return readRaw(reinterpret_cast<char*>(data), length);
}

BTI::ITypedReader& CInflateBufferReader::setCurrentPos(int32_t) {
    // Position and error_ stay as they are, so the reader can go on after the warning.
    trace(TCSI::TL_WARNING, "operation setCurrentPos in InflateBufferReader not possible!");
    return *this;
}

}  // namespace PLA
