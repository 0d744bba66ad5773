/*
 * Delivers the bytes of one archive member, copying stored data and inflating deflated data. In
 * sequential use, read calls produce, which takes input steps from fillInput and calls finish once
 * the declared size is reached. A seek that streaming cannot serve switches to random access: the
 * next read unpacks the whole member into memory, and later reads copy from there. Until then,
 * position_ equals produced_ while the data is good, unless a seek has moved it to the end. A
 * failure is final, since start is not called again after it.
 */
#include "pla/czipfilereader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "pla/platrace.h"
#include "fatal/assertionfailed.h"

namespace PLA {

// aheadSize_ has to stay declared before ahead_: members are initialised in that order, and the
// buffer takes its length from it. A member of 100 compressed bytes gets a buffer of 100, a large
// one 65536.
CZIPFileReader::CZIPFileReader(const MMU::CGenericRcPtr<FSAI::IReader>& archive, const CMemberData& member)
    : archive_(archive),
      member_(member),
      stream_(std::make_unique<z_stream_s>()),
      aheadSize_(std::clamp<uint32_t>(member.compressedSize, 1, READ_AHEAD)),
      ahead_(new unsigned char[aheadSize_]) {
    start();
}

CZIPFileReader::~CZIPFileReader() {
    if (zInitialised_) inflateEnd(stream_.get());
}

void CZIPFileReader::fail(const char* why) {
    if (state_ != eFailed) trace(TCSI::TL_ERROR, std::string("CZIPFileReader: member data damaged: ") + why);
    state_ = eFailed;
}

void CZIPFileReader::start() {
    // The old stream is ended before it is zeroed, or the memory zlib holds for it would be lost.
    if (zInitialised_) inflateEnd(stream_.get());
    // Null allocator fields make zlib use its default allocation functions.
    std::memset(stream_.get(), 0, sizeof(z_stream_s));
    // Negative window bits select raw deflate data without a zlib header and trailer, the form
    // used in ZIP members.
    const int r = inflateInit2(stream_.get(), -MAX_WBITS);
    TQX_CHECK(r == Z_OK);
    zInitialised_ = true;
    consumed_ = 0;
    produced_ = 0;
    crc_ = crc32(0L, Z_NULL, 0);
    aheadLength_ = aheadPos_ = 0;
    input_ = nullptr;
    inputLength_ = inputPos_ = 0;
    state_ = eRunning;
    // An empty member never gets past isGood in read, so its checks have to run here.
    if (member_.uncompressedSize == 0) finish();
}

bool CZIPFileReader::fillInput() {
    // The archive is read only when the read-ahead is used up. 100000 compressed bytes come in two
    // reads, 65536 and 34464, and the second is handed out as eight steps of 4096 and one of 1696.
    if (aheadPos_ == aheadLength_) {
        const uint32_t left = member_.compressedSize - consumed_;
        if (left == 0) return false;
        const uint32_t want = std::min(left, aheadSize_);
        // The position is set before each read because other users of the shared file may have
        // moved it.
        if (archive_.isNull() || !archive_->seek(static_cast<int32_t>(member_.dataPosition + consumed_), 0))
            return false;
        const uint32_t got = archive_->read(ahead_.get(), want);
        if (got != want) return false;
        consumed_ += got;
        aheadLength_ = got;
        aheadPos_ = 0;
    }
    input_ = ahead_.get() + aheadPos_;
    inputLength_ = std::min(INPUT_SIZE, aheadLength_ - aheadPos_);
    aheadPos_ += inputLength_;
    inputPos_ = 0;
    return true;
}

void CZIPFileReader::finish() {
    if (produced_ != member_.uncompressedSize) {
        fail("size differs from the directory");
        return;
    }
    if (member_.method != 0) {
        // Inflating must end exactly here: more data is not the declared member.
        unsigned char extra;
        stream_->next_in = input_ + inputPos_;
        stream_->avail_in = inputLength_ - inputPos_;
        int r = Z_OK;
        for (;;) {
            // One spare byte of output: if inflate fills it, the stream holds more than declared.
            // A stream that has already ended reports Z_STREAM_END again and fills nothing.
            stream_->next_out = &extra;
            stream_->avail_out = 1;
            r = inflate(stream_.get(), Z_SYNC_FLUSH);
            inputPos_ = inputLength_ - stream_->avail_in;
            if (stream_->avail_out == 0) {
                fail("more data than declared");
                return;
            }
            if (r == Z_STREAM_END) break;
            // Z_BUF_ERROR only means that inflate could not go on without more input, which is
            // fetched below.
            if (r != Z_OK && r != Z_BUF_ERROR) {
                fail("inflate error");
                return;
            }
            if (stream_->avail_in == 0 && !fillInput()) {
                fail("stream does not end at the declared size");
                return;
            }
            stream_->next_in = input_;
            stream_->avail_in = inputLength_;
        }
    }
    if (crc_ != member_.crc) {
        fail("CRC-32 mismatch");
        return;
    }
    state_ = eFinished;
}

uint32_t CZIPFileReader::produce(unsigned char* out, uint32_t count) {
    uint32_t done = 0;
    // With 1000 bytes declared and 900 produced, a request for 400 is cut to 100, so produced_
    // cannot pass the declared size.
    const uint32_t room = member_.uncompressedSize - produced_;
    count = std::min(count, room);
    while (done < count && state_ == eRunning) {
        // Inflating may still hold output when the compressed data is used up:
        // it is asked again without new input until it makes no progress.
        const bool inputLeft = inputPos_ < inputLength_ || fillInput();
        if (member_.method == 0) {
            if (!inputLeft) {
                fail("member data cut short");
                break;
            }
            const uint32_t n = std::min(count - done, inputLength_ - inputPos_);
            std::memcpy(out + done, input_ + inputPos_, n);
            inputPos_ += n;
            done += n;
        } else {
            stream_->next_in = inputLeft ? input_ + inputPos_ : Z_NULL;
            stream_->avail_in = inputLeft ? inputLength_ - inputPos_ : 0;
            stream_->next_out = out + done;
            stream_->avail_out = count - done;
            const int r = inflate(stream_.get(), Z_SYNC_FLUSH);
            const uint32_t n = (count - done) - stream_->avail_out;
            if (inputLeft) inputPos_ = inputLength_ - stream_->avail_in;
            done += n;
            if (r == Z_STREAM_END) {
                // An end of stream together with the last declared byte is right; finish then
                // confirms it.
                if (produced_ + done < member_.uncompressedSize) {
                    fail("stream ends before the declared size");
                    break;
                }
            } else if (r != Z_OK && !(r == Z_BUF_ERROR && stream_->avail_in == 0)) {
                fail("inflate error");
                break;
            } else if (!inputLeft && n == 0) {
                fail("member data cut short");
                break;
            }
        }
    }
    // The checksum has to include these bytes before finish compares it.
    crc_ = crc32(crc_, out, done);
    produced_ += done;
    if (state_ == eRunning && produced_ == member_.uncompressedSize) finish();
    return done;
}

bool CZIPFileReader::isGood() { return state_ != eFailed && position_ < member_.uncompressedSize; }

uint32_t CZIPFileReader::read(void* buffer, uint32_t count) {
    TQX_CHECK(buffer != nullptr);
    if (!isGood() || count == 0) return 0;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    if (randomAccess_ && !whole_) {
        whole_.reset(new unsigned char[member_.uncompressedSize]);
        // The stream cannot go back, so the member is unpacked again from its first byte, whatever
        // was read before.
        start();
        produce(whole_.get(), member_.uncompressedSize);
        // The buffer is kept only after finish has accepted size and checksum.
        if (state_ != eFinished) {
            whole_.reset();
            return 0;
        }
    }
    uint32_t n;
    if (whole_) {
        n = std::min(count, member_.uncompressedSize - position_);
        std::memcpy(out, whole_.get() + position_, n);
    } else {
        n = produce(out, std::min(count, member_.uncompressedSize - position_));
        // A member found damaged as it completes delivers nothing of its last piece.
        if (state_ == eFailed) return 0;
    }
    position_ += n;
    return n;
}

bool CZIPFileReader::seek(int32_t offset, int32_t origin) {
    const uint32_t size = member_.uncompressedSize;
    switch (origin) {
        case 0: {
            const uint32_t target = offset < 0 ? 0 : std::min<uint32_t>(static_cast<uint32_t>(offset), size);
            if (target == position_) break;
            // Going back to the start needs no buffer, so a member read twice from front to back
            // is still streamed.
            if (target == 0 && !randomAccess_) {
                // Back to the start: the stream begins again.
                if (produced_ != 0 && state_ != eFailed) start();
            } else if (!(position_ == size && target == 0)) {
                randomAccess_ = true;
            }
            position_ = target;
            break;
        }
        case 1:
            if (offset != 0) {
                // Worked out in 64 bits, so a large offset cannot overflow, then held between 0
                // and size: from position 10, an offset of -50 gives 0.
                const int64_t target = std::clamp<int64_t>(static_cast<int64_t>(position_) + offset, 0, size);
                position_ = static_cast<uint32_t>(target);
                randomAccess_ = true;
            }
            break;
        case 2:
            // randomAccess_ is left alone, so a caller may go to the end, ask tell for the size
            // and return to 0 without forcing the member into memory.
            position_ = size;
            break;
        default:
            break;
    }
    return true;
}

}  // namespace PLA
