#pragma once
// Reader of one member of a ZIP archive: stored or raw-deflated data, inflated
// in steps straight into the caller's buffer, never beyond the declared size,
// with the CRC-32 checked when the member is complete. The input steps come
// from a read-ahead of several steps, so the shared archive file is sought and
// read once per read-ahead, not once per step.
#include <cstdint>
#include <memory>

#include "fsai/ireader.h"
#include "mmu/cgenericrcptr.h"

struct z_stream_s;

namespace PLA {

class CZIPFileReader : public FSAI::IReader {
public:
    static constexpr uint32_t INPUT_SIZE = 4096;
    static constexpr uint32_t READ_AHEAD = 16 * INPUT_SIZE;

    struct CMemberData {
        uint32_t dataPosition = 0;  // in the archive file, prefix included
        uint32_t compressedSize = 0;
        uint32_t uncompressedSize = 0;
        uint32_t crc = 0;
        uint16_t method = 0;  // 0 stored, 8 deflated
    };

    CZIPFileReader(const MMU::CGenericRcPtr<FSAI::IReader>& archive, const CMemberData& member);
    ~CZIPFileReader() override;
    CZIPFileReader(const CZIPFileReader&) = delete;
    CZIPFileReader& operator=(const CZIPFileReader&) = delete;

    int32_t tell() override { return static_cast<int32_t>(position_); }
    // No error so far and bytes left to deliver.
    bool isGood() override;
    uint32_t read(void* buffer, uint32_t count) override;
    bool seek(int32_t offset, int32_t origin) override;

    // The member's data was found damaged (inflate error, wrong size or CRC).
    bool isDamaged() const { return state_ == eFailed; }

private:
    enum EState { eFailed = 0, eRunning = 1, eFinished = 2 };

    void start();
    uint32_t produce(unsigned char* out, uint32_t count);
    bool fillInput();
    void fail(const char* why);
    void finish();

    MMU::CGenericRcPtr<FSAI::IReader> archive_;
    CMemberData member_;
    uint32_t position_ = 0;
    uint32_t consumed_ = 0;  // compressed bytes read from the archive
    uint32_t produced_ = 0;  // member bytes produced by the current stream
    uint32_t crc_ = 0;
    bool randomAccess_ = false;
    std::unique_ptr<unsigned char[]> whole_;
    EState state_ = eRunning;
    bool zInitialised_ = false;
    std::unique_ptr<z_stream_s> stream_;
    // The compressed bytes read ahead (at most READ_AHEAD, no more than the member holds) and
    // the current input step inside them.
    uint32_t aheadSize_ = 0;
    std::unique_ptr<unsigned char[]> ahead_;
    uint32_t aheadLength_ = 0;
    uint32_t aheadPos_ = 0;
    unsigned char* input_ = nullptr;
    uint32_t inputLength_ = 0;
    uint32_t inputPos_ = 0;
};

}  // namespace PLA
