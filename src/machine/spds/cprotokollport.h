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
    MMU::CGenericRcPtr<BTI::ITypedWriter> getWriter() override;
    // From then on a record above limit bytes (at most kMaxRecordBytes) is
    // queued as its first kRecordHeadBytes, the rest passed over.
    void keepHeadsAbove(int32_t limit) override;
    // The largest record kept whole, and the most the waiting records hold together.
    int32_t recordCap() const;

    // The next payload of the port's record; the last one completes it and
    // tells the owner (onReceived, after the port's lock is given back, so
    // that the owner may take the record at once and a tunnel may take its own
    // lock first). A record above the record cap (when the owner keeps heads,
    // its head is queued instead), or one that would raise the waiting records
    // above it, is dropped with an Error trace.
    void appendFragment(bool last, const char* data, int32_t length);
    // The connection was lost: a partly joined record is dropped.
    void dropPartialRecord();
    void notifyStreamError();

    // Bytes of the complete records waiting.
    int32_t getWaitingBytes() const;

private:
    // A record is joined in a buffer that the port keeps and is handed over
    // with it; the next record starts in a buffer of its size and an eighth
    // more, so that one of about the same size fits whole (at most this).
    static constexpr std::size_t kKeptAssemblyBytes = 5 * 1024 * 1024;

    // Under the lock; true when a record was completed and queued. joined
    // becomes the size of a record completed, queued or not.
    bool joinFragment(bool last, const char* data, int32_t length, std::size_t& joined);
    // Under the lock: the assembled record goes to the queue (false when it
    // does not fit there); joined becomes its size.
    bool queueRecord(std::size_t& joined);

    OMProtected lock_;
    std::string assembly_;
    bool dropping_ = false;  // the rest of an oversized record is skipped
    bool cutting_ = false;   // the same, its head to be queued at its end
    int32_t limit_ = 0;      // set when the owner keeps heads
    std::deque<CSpdReader*> complete_;
    int32_t waitingBytes_ = 0;
    CSpdSender* sender_;
};

}  // namespace SPDS
