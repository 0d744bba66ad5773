/*
 * Reads Intel HEX records into one page until it is full, the file ends or something does not fit.
 * read() loops over the records and consumes the ':' between them, readRecord() decodes and checks
 * one record, and readHex() turns digits into numbers. The class-wide page size must be set before
 * read(), and getEnd() tells afterwards whether and why reading stopped.
 */
#include "asl/cpage.h"

#include "asl/asltrace.h"
#include "fatal/assertionfailed.h"
#include "mmu/cuntypedmempool.h"
#include "seri/iinputstreamer.h"

namespace ASL {

namespace {

MMU::CUntypedMemPool& pagePool() {
    // The pool is never deleted, so a page freed during static destruction still finds it.
    static auto* pool = new MMU::CUntypedMemPool(64, sizeof(CPage), "CPage");
    return *pool;
}

// Built during static set-up.
[[maybe_unused]] const bool kPoolBuilt = (pagePool(), true);

int32_t hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

void* CPage::operator new(std::size_t size) {
    // The pool's blocks are exactly one CPage large; a derived class with more members would not
    // fit.
    TQX_CHECK(size == sizeof(CPage));
    return pagePool().allocate();
}

void CPage::operator delete(void* block) { pagePool().free(block); }

SERI::IOutputStreamer& CPage::write(SERI::IOutputStreamer& output) {
    TQX_CHECK(false);
    return output;
}

// Most significant digit first: "1F80" gives 0x1F80. On failure the value holds only the digits
// read so far.
bool CPage::readHex(SERI::IInputStreamer& input, int32_t digits, uint32_t& value) {
    value = 0;
    for (int32_t i = 0; i < digits; ++i) {
        char c = 0;
        if (!input.isGood() || !input.readChar(c).isGood()) return false;
        const int32_t digit = hexValue(c);
        if (digit < 0) return false;
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return true;
}

// One record behind its ":"; false when the page's reading fails. A record of
// another type than 0 is read up to its type and ends the page.
bool CPage::readRecord(SERI::IInputStreamer& input) {
    uint32_t length = 0;
    uint32_t address = 0;
    uint32_t type = 0;
    if (!readHex(input, 2, length) || !readHex(input, 4, address) || !readHex(input, 2, type)) return false;
    // The checksum covers single bytes, so the two halves of the address are added separately.
    sum_ = length + (address >> 8) + (address & 0xFF) + type;
    // HEX files count bytes and the foot counts words: byte address 0x0100 becomes word address
    // 0x0080. Later records leave it unchanged.
    if (byteCount_ == 0) wordAddress_ = static_cast<uint16_t>(address >> 1);
    if (type != 0) {
        sum_ = 0;
        end_ = type == 1 ? eEndOfFile : eOtherRecord;
        return true;
    }
    if (length > kMaxRecordBytes) {
        trace(TCSI::TL_ERROR, "Read DQP-Application-Software: a record of more than 16 bytes");
        return false;
    }
    for (uint32_t i = 0; i < length; ++i) {
        uint32_t byte = 0;
        if (!readHex(input, 2, byte)) return false;
        // Stored before the checksum is known, so after a failure the data may hold more bytes
        // than byteCount_ counts.
        data_.push_back(static_cast<uint8_t>(byte));
        sum_ += byte;
    }
    uint32_t checksum = 0;
    if (!readHex(input, 2, checksum)) return false;
    // The checksum is the two's complement of the sum's low byte. For 02 0010 00 0C 94 the sum is
    // 178, so 78 (0x4E) must follow. The outer remainder turns 256 into 0 when the sum is a
    // multiple of 256.
    const bool matches = checksum == (256 - sum_ % 256) % 256;
    sum_ = 0;
    if (!matches) {
        // A corrupt record is never written into the foot.
        trace(TCSI::TL_ERROR, "Read DQP-Application-Software: Checksum-error");
        return false;
    }
    // Consumes the two characters of the line end, so that the next one read is the ':' of the
    // following record.
    char lineEnd[2] = {};
    input.readChar(lineEnd[0]).readChar(lineEnd[1]);
    byteCount_ += length;
    return true;
}

SERI::IInputStreamer& CPage::read(SERI::IInputStreamer& input) {
    // A page size of 64 words gives 128 bytes, or eight records of 16. With no page size set the
    // limit is 0, nothing is read and the page ends empty as eFull.
    const uint32_t limit = pageSize_ > 0 ? 2 * static_cast<uint32_t>(pageSize_) : 0;
    end_ = eFull;
    while (byteCount_ < limit) {
        if (!input.isGood() || !readRecord(input) || !input.isGood()) {
            end_ = eFailed;
            break;
        }
        if (end_ != eFull) break;
        // Checked before the next character is read, so that a full page leaves the following ':'
        // for whoever reads on.
        if (byteCount_ >= limit) break;
        char c = 0;
        input.readChar(c);
        if (!input.isGood()) {
            end_ = eFailed;
            break;
        }
        if (c != ':') {
            end_ = eNoRecord;
            break;
        }
    }
    return input;
}

}  // namespace ASL
