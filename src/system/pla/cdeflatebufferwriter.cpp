#include "pla/cdeflatebufferwriter.h"

#include <zlib.h>

#include <cstring>

#include "bti/cbytearray.h"
#include "pla/platrace.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {
constexpr int32_t kErrorPosition = -1;
constexpr int32_t kErrorTargetGrowth = -4;
}  // namespace

namespace {
// A deflate stream holds some 270 KB of zlib state: each thread keeps one
// stream per level and hands it to its next writer, reset, instead of
// setting up a new one for every record.
struct StreamCache {
    std::unique_ptr<z_stream_s> streams[2];
    ~StreamCache() {
        for (auto& s : streams)
            if (s) deflateEnd(s.get());
    }
};
thread_local StreamCache t_cache;
}  // namespace

CDeflateBufferWriter::CDeflateBufferWriter(std::string& target, bool compress)
    : target_(target), chunk_(new unsigned char[CHUNK_SIZE]), level_(compress ? 1 : 0) {
    if (t_cache.streams[level_]) {
        stream_ = std::move(t_cache.streams[level_]);
        initialised_ = true;
        reset_ = true;
        error_ = 0;
    } else {
        stream_ = std::make_unique<z_stream_s>();
        std::memset(stream_.get(), 0, sizeof(z_stream_s));
        const int result = deflateInit(stream_.get(), compress ? Z_DEFAULT_COMPRESSION : Z_NO_COMPRESSION);
        initialised_ = result == Z_OK;
        reset_ = initialised_;
        error_ = result;
        if (!initialised_) trace(TCSI::TL_ERROR, "PLA::CDeflateBufferWriter failed to init");
    }
    stream_->next_out = chunk_.get();
    stream_->avail_out = CHUNK_SIZE;
}

CDeflateBufferWriter::~CDeflateBufferWriter() {
    if (!finished_ && initialised_) flush();
    if (!initialised_) return;
    // A flush has just reset the stream (the reset clears zlib's tables of some 64 KB).
    if (!t_cache.streams[level_] && (reset_ || deflateReset(stream_.get()) == Z_OK)) {
        t_cache.streams[level_] = std::move(stream_);
        return;
    }
    deflateEnd(stream_.get());
}

void CDeflateBufferWriter::appendChunk() {
    const std::size_t before = target_.size();
    target_.append(reinterpret_cast<const char*>(chunk_.get()), CHUNK_SIZE);
    if (target_.size() != before + CHUNK_SIZE) error_ = kErrorTargetGrowth;
    stream_->next_out = chunk_.get();
    stream_->avail_out = CHUNK_SIZE;
}

void CDeflateBufferWriter::append(const void* data, uint32_t length) {
    finished_ = false;
    TQX_CHECK(error_ == 0);
    if (length <= kGatherSize - gatheredLength_) {
        std::memcpy(gathered_ + gatheredLength_, data, length);
        gatheredLength_ += length;
        return;
    }
    deflateGathered();
    if (error_ != 0) return;
    if (length < kGatherSize) {
        std::memcpy(gathered_, data, length);
        gatheredLength_ = length;
        return;
    }
    deflateInput(data, length);
}

void CDeflateBufferWriter::deflateGathered() {
    if (gatheredLength_ == 0) return;
    const uint32_t length = gatheredLength_;
    gatheredLength_ = 0;
    deflateInput(gathered_, length);
}

void CDeflateBufferWriter::deflateInput(const void* data, uint32_t length) {
    reset_ = false;
    stream_->next_in = static_cast<Bytef*>(const_cast<void*>(data));
    stream_->avail_in = length;
    while (stream_->avail_in > 0 && error_ == 0) {
        if (stream_->avail_out == 0) {
            appendChunk();
            if (error_ != 0) break;
        }
        error_ = deflate(stream_.get(), Z_NO_FLUSH);
    }
}

void CDeflateBufferWriter::flush() {
    if (finished_) return;
    if (error_ == 0) deflateGathered();
    gatheredLength_ = 0;
    const bool wasGood = error_ == 0;
    stream_->next_in = nullptr;
    stream_->avail_in = 0;
    for (;;) {
        if (stream_->avail_out == 0) appendChunk();
        const int result = deflate(stream_.get(), Z_FINISH);
        if (wasGood) error_ = result == Z_STREAM_END ? 0 : result;
        if (stream_->avail_out != 0 || (result != Z_OK && result != Z_STREAM_END)) break;
    }
    const uint32_t used = CHUNK_SIZE - stream_->avail_out;
    if (used > 0) target_.append(reinterpret_cast<const char*>(chunk_.get()), used);
    stream_->next_out = chunk_.get();
    stream_->avail_out = CHUNK_SIZE;
    const int reset = deflateReset(stream_.get());
    reset_ = reset == Z_OK;
    // A writer that had failed stays failed; the reset does not hide it.
    if (error_ == 0) error_ = reset;
    finished_ = true;
}

int32_t CDeflateBufferWriter::getCurrentPos() {
    if (error_ == 0) deflateGathered();
    return static_cast<int32_t>(stream_->total_out);
}

BTI::ITypedWriter& CDeflateBufferWriter::operator<<(uint8_t value) {
    append(&value, 1);
    return *this;
}

BTI::ITypedWriter& CDeflateBufferWriter::operator<<(const char* value) {
    return *this << std::string(value ? value : "");
}

BTI::ITypedWriter& CDeflateBufferWriter::operator<<(const BTI::CByteArray& value) {
    const uint16_t length = value.getLength();
    *this << length;
    if (length != 0) append(value.getConstData(), length);
    return *this;
}

BTI::ITypedWriter& CDeflateBufferWriter::operator<<(uint16_t value) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
    append(bytes, 2);
    return *this;
}

BTI::ITypedWriter& CDeflateBufferWriter::operator<<(uint32_t value) {
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    append(bytes, 4);
    return *this;
}

BTI::ITypedWriter& CDeflateBufferWriter::operator<<(const std::string& value) {
    // The length field holds the low 16 bits; exactly that many characters follow.
    const uint16_t length = static_cast<uint16_t>(value.size());
    *this << length;
    if (length != 0) append(value.data(), length);
    return *this;
}

BTI::ITypedWriter& CDeflateBufferWriter::operator<<(int16_t value) { return *this << static_cast<uint16_t>(value); }
BTI::ITypedWriter& CDeflateBufferWriter::operator<<(int32_t value) { return *this << static_cast<uint32_t>(value); }

BTI::ITypedWriter& CDeflateBufferWriter::operator<<(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return *this << bits;
}

BTI::ITypedWriter& CDeflateBufferWriter::operator<<(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    *this << static_cast<uint32_t>(bits);
    return *this << static_cast<uint32_t>(bits >> 32);
}

BTI::ITypedWriter& CDeflateBufferWriter::operator<<(char value) {
    append(&value, 1);
    return *this;
}

BTI::ITypedWriter& CDeflateBufferWriter::operator<<(bool value) {
    return *this << static_cast<uint16_t>(value ? 1 : 0);
}

BTI::ITypedWriter& CDeflateBufferWriter::setCurrentPos(int32_t) {
    trace(TCSI::TL_WARNING, "operation setCurrentPos in DeflateBufferWriter not possible!");
    error_ = kErrorPosition;
    return *this;
}

int32_t CDeflateBufferWriter::writeRaw(const char* data, int32_t length) {
    if (length > 0) append(data, static_cast<uint32_t>(length));
    return length;
}

int32_t CDeflateBufferWriter::writeRaw(const unsigned char* data, int32_t length) {
    return writeRaw(reinterpret_cast<const char*>(data), length);
}

}  // namespace PLA
