#pragma once
// "NgAtmelOutputPoint": the lower-thread controller on I2C. Its counter record
// follows "LtoAbCounter" (a count that went back adds 255 to an offset); its
// command exchange keeps pages of 64 bytes. Inputs "BobbinCaseCover",
// "HookSwingPosition" and "LtoCSignal" are bound and unused. Transfers
// complete before they return; the point has no lock of its own.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "pfe/ciicdeviceoutputpoint.h"

namespace PFE {

class CNgAtmelOutputPoint : public CIicDeviceOutputPoint {
public:
    static constexpr int32_t kPageBytes = 64;
    // 'R' reads pairs up to this index.
    static constexpr int32_t kReadLimit = 62;
    static constexpr int32_t kRecordBytes = 8;

    const char* getTypeName() const override { return "NgAtmelOutputPoint"; }
    void bindInputs() override;

    // The device has no size: fatal.
    uint32_t getSize() override;
    using IOPI::IIicDevice::read;
    using IOPI::IIicDevice::write;
    using SERI::IComplexType::read;
    using SERI::IComplexType::write;
    // The counter record: 0x00 0x00 0x10 0x05, the count + 10000 (32-bit
    // little-endian), zeros up to count; at most count bytes are written.
    bool read(int32_t offset, char* buffer, int32_t count, IOPI::IStreamerClientCB* callback) override;
    // Bit 0 of the first byte asks for a counter reset, which is only traced.
    bool write(int32_t offset, const char* data, int32_t count, IOPI::IStreamerClientCB* callback) override;
    // The command in buffer is replaced by its answer (within length bytes).
    bool exchange(char* buffer, int32_t length, IOPI::IStreamerClientCB* callback) override;

private:
    struct Page {
        uint16_t id = 0;
        std::array<uint8_t, kPageBytes> data{};
    };

    std::string answerTo(const std::string& command);

    std::string version_ = "A0100";
    CExpression* bobbinCaseCover_ = nullptr;
    CExpression* hookSwingPosition_ = nullptr;
    CExpression* counter_ = nullptr;
    CExpression* cSignal_ = nullptr;
    int32_t lastRaw_ = 0;
    int32_t offset_ = 0;
    int32_t readIndex_ = 0;
    std::map<uint16_t, Page> pages_;
    Page* current_ = nullptr;
};

}  // namespace PFE
