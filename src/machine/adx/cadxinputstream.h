#pragma once
// The owner of protocol port 4: finds the frame in each received record,
// serves its body through the typed-reader operations (numbers and strings
// as text, byte arrays as base64, raw bytes), tells the service when a record
// has arrived, and writes outgoing frames as records on the port.
//
// The body of the current frame is held in memory; the position moves back
// at most 255 bytes at a time, as far as the history of a 256-byte ring
// would reach.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "bti/itypedreader.h"
#include "bti/itypedwriter.h"
#include "mmu/cgenericrcptr.h"
#include "spdi/iprotokollcb.h"
#include "spdi/iprotokollport.h"

class OMOSEventFlag;

namespace SPDI {
class ISerialProtokollMGR;
}  // namespace SPDI

namespace ADX {

class CCmdBase;
class IDataReceivedCB;

class CADXInputStream : public BTI::ITypedReader, public SPDI::IProtokollCB {
public:
    static constexpr uint8_t kPortNumber = 4;
    static constexpr uint8_t kMarker[4] = {0xAA, 0x77, 0x23, 0x55};
    // The longest wait for the port's report that a frame went out.
    static constexpr int32_t kSentWaitMs = 2000;
    static constexpr int32_t kMaxMoveBack = 255;

    // Opens port 4 on the protocol manager with itself as the port's callback;
    // a missing manager or port is fatal.
    CADXInputStream(IDataReceivedCB* dataReceived, SPDI::ISerialProtokollMGR* protocol);
    // Closes port 4.
    ~CADXInputStream() override;
    CADXInputStream(const CADXInputStream&) = delete;
    CADXInputStream& operator=(const CADXInputStream&) = delete;

    // Takes the oldest received record and finds its frame. False (Error
    // trace) without a record, or when the record holds no complete marker and
    // length, or fewer body bytes than its length announces. A body announced
    // above kMaxFrameBytes is read only as far as kFrameHeadBytes, for the
    // request to be refused (the port keeps only the heads of such records);
    // so is the head of a record the port could not take whole.
    bool readNextMessage();
    // How much of the current frame's record the port kept.
    SPDI::IProtokollPort::ERecord getRecord() const { return record_; }
    // The body's length as its frame announces it.
    uint32_t getMessageSize() const { return announced_; }
    // Body bytes behind the read position.
    uint32_t getRemaining() const { return bodyLength_ - position_; }
    // Re-arms the report of the next record; a record that already waits is
    // reported at once.
    void enableDataReceived();

    void writeBytes(const char* bytes, int32_t count, bool flush);
    void writeString(const std::string& bytes, bool flush);
    // The command's data stream through the record writer; a command without
    // data is fatal.
    void writeResponseData(CCmdBase* command, bool flush);

    // ITypedReader over the current body.
    using BTI::ITypedReader::operator>>;
    int32_t getCurrentPos() override { return static_cast<int32_t>(position_); }
    bool isValid() override { return position_ < bodyLength_; }
    ITypedReader& operator>>(uint8_t& value) override;
    ITypedReader& operator>>(BTI::CByteArray& value) override;
    ITypedReader& operator>>(uint16_t& value) override;
    ITypedReader& operator>>(uint32_t& value) override;
    ITypedReader& operator>>(std::string& value) override;
    ITypedReader& operator>>(int16_t& value) override;
    ITypedReader& operator>>(int32_t& value) override;
    ITypedReader& operator>>(float& value) override;
    ITypedReader& operator>>(double& value) override;
    ITypedReader& operator>>(char& value) override;
    int32_t readRaw(char* data, int32_t length) override;
    int32_t readRaw(unsigned char* data, int32_t length) override;
    ITypedReader& setCurrentPos(int32_t pos) override;

    // IProtokollCB (the serial protocol's threads).
    void onConnectionFailed() override;
    void onStreamError() override {}
    void onReceived() override;
    void onSent() override;

private:
    // The next body byte for the text readers; false at the body's end.
    bool peek(char& byte) const;
    // Passes bytes over up to one of the number characters and collects them;
    // false when the body ends first.
    bool numberText(std::string& text);
    template <typename T>
    ITypedReader& readNumber(T& value, const char* format);
    // Reads the body of up to announced bytes from record into the body
    // buffer; answers how many it holds.
    uint32_t readBody(BTI::ITypedReader& record, uint32_t announced);
    void startRecord();
    void flushRecord();

    IDataReceivedCB* dataReceived_;
    SPDI::ISerialProtokollMGR* protocol_;
    SPDI::IProtokollPort* port_ = nullptr;
    OMOSEventFlag* sentEvent_ = nullptr;
    MMU::CGenericRcPtr<BTI::ITypedWriter> recordWriter_;
    bool writing_ = false;

    // The current body is the first bodyLength_ bytes.
    std::unique_ptr<char[]> body_;
    std::size_t bodyCapacity_ = 0;
    uint32_t bodyLength_ = 0;
    uint32_t announced_ = 0;
    uint32_t position_ = 0;
    SPDI::IProtokollPort::ERecord record_ = SPDI::IProtokollPort::ERecord::eWhole;

    std::mutex armLock_;
    bool notifyArmed_ = true;
    int32_t waitingRecords_ = 0;
};

}  // namespace ADX
