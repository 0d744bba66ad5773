#pragma once
// An open protocol port of a context: it joins the fragments of its records,
// queues the complete ones for its owner and gives out writers whose records
// go to the context's sender.
#include <cstdint>
#include <deque>
#include <string>

#include "framework/omprotected.h"
#include "spdi/iprotokollport.h"

namespace SPDS {

class CSpdReader;
class CSpdSender;

class CProtokollPort : public SPDI::IProtokollPort {
public:
    CProtokollPort(uint8_t portNumber, SPDI::IProtokollCB* callback, CSpdSender* sender);
    ~CProtokollPort() override;

    MMU::CGenericRcPtr<BTI::ITypedReader> getReader() override;
    MMU::CGenericRcPtr<BTI::ITypedReader> takeRecord(ERecord& kind) override;
    MMU::CGenericRcPtr<BTI::ITypedWriter> getWriter() override;
    // From then on a record above limit bytes (at most kMaxRecordBytes) is
    // queued as its first head bytes (at most limit), the rest passed over; and
    // a record the waiting room cannot take is queued as its first
    // kNoRoomHeadBytes, to be refused.
    void keepHeadsAbove(int32_t limit, int32_t head) override;
    int32_t getRecordsOnTheirWay() const override;
    // The largest record kept whole, and the most the waiting records hold
    // together, each counted with kRecordCostBytes beyond the first.
    int32_t recordCap() const;

    // The next payload of the port's record; the last one completes it and
    // tells the owner (onReceived, after the port's lock is given back, so
    // that the owner may take the record at once and a tunnel may take its own
    // lock first). A record above the record cap (when the owner keeps heads,
    // its head is queued instead), or one that would raise the waiting records
    // above it (when the owner keeps heads, its shorter head is queued, up to
    // kMostNoRoomRecords of them), is dropped with an Error trace. False
    // (Error trace) when a record found no room even for its head: the host
    // sends without taking its answers, and its connection is to be closed.
    bool appendFragment(bool last, const char* data, int32_t length);
    // The connection was lost: a partly joined record is dropped.
    void dropPartialRecord();
    void notifyStreamError();

    // Bytes of the complete records waiting whole, with their costs.
    int32_t getWaitingBytes() const;

private:
    // A record is joined in a buffer that the port keeps and is handed over
    // with it; the next record starts in a buffer of its size and an eighth
    // more, so that one of about the same size fits whole (at most this).
    static constexpr std::size_t kKeptAssemblyBytes = 5 * 1024 * 1024;

    struct CWaiting {
        CSpdReader* record;
        ERecord kind;
    };

    // Under the lock; true when a record was completed and queued. joined
    // becomes the size of a record completed, queued or not.
    bool joinFragment(bool last, const char* data, int32_t length, std::size_t& joined);
    // Under the lock: the assembled record goes to the queue whole or as its
    // head (false when it does not); joined becomes its size.
    bool queueRecord(std::size_t& joined, ERecord kind);

    OMProtected lock_;
    std::string assembly_;
    bool dropping_ = false;  // the rest of an oversized record is skipped
    bool cutting_ = false;   // the same, its head to be queued at its end
    bool flooded_ = false;   // a record found no room even for its head
    int32_t limit_ = 0;      // set when the owner keeps heads
    int32_t head_ = 0;
    std::deque<CWaiting> complete_;
    int32_t waitingBytes_ = 0;
    int32_t noRoomWaiting_ = 0;  // heads of records that found no room
    CSpdSender* sender_;
};

}  // namespace SPDS
