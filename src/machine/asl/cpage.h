#pragma once
// One flash page of the foot's firmware, read from the Intel HEX records of a
// firmware file: the data bytes of its records in file order, their count and
// the word address of its first record. A page takes whole data records until
// it holds twice the class-wide page size in bytes. Pages come from a pool of
// 64 and are only ever read.
#include <cstdint>
#include <vector>

#include "seri/iserializable.h"

namespace ASL {

class CPage : public SERI::ISerializable {
public:
    // How the reading of a page ended.
    enum EEnd {
        eFull,         // the page holds its bytes; the next record's ":" is left in the input
        eEndOfFile,    // an end-of-file record (type 01)
        eOtherRecord,  // a record of another type (an extended address)
        eNoRecord,     // a character other than ":" where a record starts
        eFailed,       // a field that is no hexadecimal number, a record of more than 16 bytes,
                       // a checksum that does not match, or an input that failed inside the page
    };
    static constexpr uint32_t kMaxRecordBytes = 16;

    CPage() = default;
    // Only blocks of a page's size (fatal otherwise).
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // Reads records, the first record's ":" already consumed.
    SERI::IInputStreamer& read(SERI::IInputStreamer& input) override;
    const char* getName() override { return "PAGE"; }
    // Pages are never written (fatal).
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& output) override;

    uint32_t getByteCount() const { return byteCount_; }
    uint16_t getWordAddress() const { return wordAddress_; }
    const std::vector<uint8_t>& getData() const { return data_; }
    uint8_t getByte(uint32_t index) const { return data_.at(index); }
    EEnd getEnd() const { return end_; }

    // In 16-bit words, from the foot's page-size answer; 0 until set.
    static void setPageSize(int32_t words) { pageSize_ = words; }
    static int32_t getPageSize() { return pageSize_; }

private:
    // Two or four hexadecimal digits; false when a character is none.
    bool readHex(SERI::IInputStreamer& input, int32_t digits, uint32_t& value);
    bool readRecord(SERI::IInputStreamer& input);

    std::vector<uint8_t> data_;
    uint32_t byteCount_ = 0;
    uint16_t wordAddress_ = 0;
    uint32_t sum_ = 0;
    EEnd end_ = eFull;
    static inline int32_t pageSize_ = 0;
};

}  // namespace ASL
