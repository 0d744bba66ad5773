#pragma once
// An opened protocol port: the owner reads received records and writes records
// through it. Each flush of a writer (or the release of its last reference)
// sends what was written since as one record.
#include <cstdint>
#include <string>

#include "bti/itypedreader.h"
#include "bti/itypedwriter.h"
#include "mmu/cgenericrcptr.h"

namespace SPDI {

class IProtokollCB;

class IProtokollPort {
public:
    // What the owner gets of a received record.
    enum class ERecord {
        eWhole,
        // Only its head: the record is above the owner's limit.
        eAboveLimit,
        // Only its head: the records waiting left no room for it. The owner refuses it.
        eNoRoom,
    };

    // Why the owner of that limit (bytes) refuses a record it got only the head of:
    // "the requests received before it leave no room for it" for eNoRoom, else
    // "its record runs on beyond the limit of N bytes".
    static std::string describeHead(ERecord kind, uint64_t limit);

    // Fatal for a null callback.
    IProtokollPort(uint8_t portNumber, IProtokollCB* callback);
    virtual ~IProtokollPort() = default;
    IProtokollPort(const IProtokollPort&) = delete;
    IProtokollPort& operator=(const IProtokollPort&) = delete;

    // The oldest complete record, or an empty pointer when none waits.
    virtual MMU::CGenericRcPtr<BTI::ITypedReader> getReader() = 0;
    // The same, and how much of the record it holds: always the whole record for an
    // owner that keeps no heads.
    virtual MMU::CGenericRcPtr<BTI::ITypedReader> takeRecord(ERecord& kind) {
        kind = ERecord::eWhole;
        return getReader();
    }
    // A new writer; each flush sends one record on this port.
    virtual MMU::CGenericRcPtr<BTI::ITypedWriter> getWriter() = 0;
    // An owner whose framing states its records' sizes takes the records above
    // limit bytes as their first head bytes only, to refuse them by what they
    // ask, and a record the waiting room cannot take as a shorter head, to be
    // refused (takeRecord tells which); without this such records are dropped.
    // The default keeps nothing.
    virtual void keepHeadsAbove(int32_t /*limit*/, int32_t /*head*/) {}
    // The records written on this port that are neither sent nor failed yet, for an owner that
    // answers a burst of requests to hold the rest until its answers go out.
    virtual int32_t getRecordsOnTheirWay() const { return 0; }

    uint8_t getPortNumber() const { return portNumber_; }
    IProtokollCB* getCallback() const { return callback_; }

private:
    uint8_t portNumber_;
    IProtokollCB* callback_;
};

}  // namespace SPDI
