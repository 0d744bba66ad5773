#pragma once
// One package of the add-on device link, as it stands on the wire: start byte
// 0xAA, flags (bits 0-4 protocol id, bit 5 extended header, bits 6-7 invalid),
// the payload length in two 7-bit halves, the extended header (source and
// destination address in 7-bit halves) when flags & 0x60, then the payload.
// Built once and never changed; shared through CRcPtr, counted through the
// operating-system service table.
#include <atomic>
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"

namespace KWLI {

class CKWLPackage {
public:
    static constexpr uint8_t kStartByte = 0xAA;
    static constexpr int32_t kSmallHeaderSize = 4;
    static constexpr int32_t kExtendedHeaderSize = 8;
    // The largest length the two 7-bit halves can state.
    static constexpr int32_t kMaxPayload = 16383;

    explicit CKWLPackage(std::string bytes) : data_(std::move(bytes)) {}
    CKWLPackage(const CKWLPackage&) = delete;
    CKWLPackage& operator=(const CKWLPackage&) = delete;

    // At least the small header, the start byte, and flags bits 6 and 7 clear.
    bool isValid() const;
    // -1 when invalid.
    int32_t getProtocolId() const;
    // The stated payload length (byte 2 * 128 + byte 3); -1 when invalid.
    int32_t getLength() const;
    bool hasSmallHeader() const;
    // Bytes 4-5 and 6-7 from 7-bit halves; -1 when invalid or without them.
    int32_t getSource() const;
    int32_t getDestination() const;
    // The payload bytes the package really holds (at most the stated length);
    // 0 when invalid.
    int32_t getPayloadCount() const;
    // Payload byte i; 0 when invalid or outside the payload held.
    uint8_t getPayloadByte(int32_t i) const;
    const std::string& getData() const { return data_; }

    void addRef();
    // Deletes the package at count 0.
    void release();

    ~CKWLPackage() = default;

private:
    uint8_t byteAt(size_t i) const { return static_cast<uint8_t>(data_[i]); }
    int32_t headerSize() const { return hasSmallHeader() ? kSmallHeaderSize : kExtendedHeaderSize; }

    const std::string data_;
    std::atomic<uint32_t> count_{0};
};

using CKWLPackagePtr = MMU::CRcPtr<CKWLPackage>;

}  // namespace KWLI
