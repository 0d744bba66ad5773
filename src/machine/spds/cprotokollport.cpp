/*
 * Joins the payload fragments of a port into records and queues them for the owner. appendFragment
 * runs joinFragment and, at the last fragment, queueRecord under lock_, calls the owner with the
 * lock free, then readies the next buffer; takeRecord empties the queue from the front.
 * waitingBytes_ bounds the records queued with room, noRoomWaiting_ the short heads of those
 * without. While limit_ is 0, records that are too large or find no room are dropped instead.
 */
#include "spds/cprotokollport.h"

#include <algorithm>
#include <string>
#include <utility>

#include "spdi/iprotokollcb.h"
#include "spds/cspddatagramm.h"
#include "spds/cspdreader.h"
#include "spds/cspdwriter.h"
#include "spds/spdslimits.h"
#include "spds/spdstrace.h"

namespace SPDS {

CProtokollPort::CProtokollPort(uint8_t portNumber, SPDI::IProtokollCB* callback, CSpdSender* sender)
    : IProtokollPort(portNumber, callback), sender_(sender) {}

CProtokollPort::~CProtokollPort() {
    // The queue owns its records by raw pointer until takeRecord hands them to a counted one.
    for (const CWaiting& waiting : complete_) delete waiting.record;
}

MMU::CGenericRcPtr<BTI::ITypedReader> CProtokollPort::getReader() {
    ERecord kind = ERecord::eWhole;
    return takeRecord(kind);
}

MMU::CGenericRcPtr<BTI::ITypedReader> CProtokollPort::takeRecord(ERecord& kind) {
    OMResourceGuard<OMProtected> guard(lock_);
    kind = ERecord::eWhole;
    if (complete_.empty()) return MMU::CGenericRcPtr<BTI::ITypedReader>();
    const CWaiting waiting = complete_.front();
    complete_.pop_front();
    kind = waiting.kind;
    if (kind == ERecord::eNoRoom) {
        --noRoomWaiting_;
    } else {
        // Takes back exactly what queueRecord added. Heads without room were never added, so they
        // only lower their own count.
        waitingBytes_ -= waiting.record->getLength() + kRecordCostBytes;
    }
    return MMU::CGenericRcPtr<BTI::ITypedReader>(waiting.record);
}

int32_t CProtokollPort::getRecordsOnTheirWay() const { return CSpdDatagramm::getUsedCount(getPortNumber()); }

MMU::CGenericRcPtr<BTI::ITypedWriter> CProtokollPort::getWriter() {
    return MMU::CGenericRcPtr<BTI::ITypedWriter>(new CSpdWriter(getPortNumber(), getCallback(), sender_));
}

bool CProtokollPort::appendFragment(bool last, const char* data, int32_t length) {
    std::size_t joined = 0;
    if (joinFragment(last, data, length, joined)) getCallback()->onReceived();
    OMResourceGuard<OMProtected> guard(lock_);
    // Read and reset in one step, so one flood is reported once.
    if (std::exchange(flooded_, false)) return false;
    if (joined == 0) return true;
    // The owner is told first; the next record's buffer is taken meanwhile.
    const std::size_t room = std::min(joined + joined / 8, kKeptAssemblyBytes);
    // A record of 800 bytes makes the next buffer start at 900. The lock was free during the
    // callback, so a buffer already in use is left alone.
    if (assembly_.empty() && assembly_.capacity() < room) assembly_.reserve(room);
    return true;
}

void CProtokollPort::keepHeadsAbove(int32_t limit, int32_t head) {
    OMResourceGuard<OMProtected> guard(lock_);
    limit_ = std::clamp(limit, kRecordHeadBytes, kMaxRecordBytes);
    // std::clamp needs its lower bound not above the upper, so kNoRoomHeadBytes must not exceed
    // kRecordHeadBytes, the smallest limit_ possible here.
    head_ = std::clamp(head, kNoRoomHeadBytes, limit_);
}

int32_t CProtokollPort::recordCap() const { return limit_ > 0 ? limit_ : kDefaultRecordBytes; }

bool CProtokollPort::joinFragment(bool last, const char* data, int32_t length, std::size_t& joined) {
    OMResourceGuard<OMProtected> guard(lock_);
    if (dropping_) {
        // The last fragment still belongs to the dropped record; the one after it starts a new
        // record.
        dropping_ = !last;
        return false;
    }
    if (cutting_) {
        cutting_ = !last;
        // assembly_ has held the finished head since the cut, so later fragments add nothing and
        // the last one only queues it.
        return !last ? false : queueRecord(joined, ERecord::eAboveLimit);
    }
    const int32_t assembled = static_cast<int32_t>(assembly_.size());
    const int32_t cap = recordCap();
    // With a cap of 1000 and 900 bytes joined, a fragment of 100 still fits and one of 101 does
    // not. Subtracting instead of adding the lengths keeps the test from overflowing.
    if (length > cap - assembled) {
        if (limit_ > 0) {
            // The owner refuses the record by its head.
            const auto head = static_cast<std::size_t>(head_);
            // With a head of 100, a record that has 60 bytes takes 40 more from this fragment,
            // while one that has 500 is cut back to 100 below.
            if (assembly_.size() < head)
                assembly_.append(data, std::min(static_cast<std::size_t>(length), head - assembly_.size()));
            assembly_.resize(std::min(assembly_.size(), head));
            assembly_.shrink_to_fit();
            trace(TCSI::TL_INFO, "Port " + std::to_string(getPortNumber()) + ": a record above " + std::to_string(cap) +
                                     " bytes reaches its owner as its first " + std::to_string(assembly_.size()) +
                                     " bytes");
            cutting_ = !last;
            return !last ? false : queueRecord(joined, ERecord::eAboveLimit);
        }
        trace(TCSI::TL_ERROR, "Port " + std::to_string(getPortNumber()) + ": a record above " + std::to_string(cap) +
                                  " bytes is dropped");
        assembly_.clear();
        dropping_ = !last;
        return false;
    }
    // Grown by doubling, never beyond the cap: a record near it is not held twice over.
    const std::size_t needed = assembly_.size() + static_cast<std::size_t>(length);
    // With a cap of 1000 and a capacity of 600, a need of 700 reserves 1000, not the doubled 1200.
    if (needed > assembly_.capacity())
        assembly_.reserve(std::min(static_cast<std::size_t>(cap), std::max(needed, 2 * assembly_.capacity())));
    assembly_.append(data, static_cast<std::size_t>(length));
    if (!last) return false;
    return queueRecord(joined, ERecord::eWhole);
}

bool CProtokollPort::queueRecord(std::size_t& joined, ERecord kind) {
    joined = assembly_.size();
    const std::string port = "Port " + std::to_string(getPortNumber());
    // Room for one record of the cap's size at least.
    if (static_cast<int32_t>(assembly_.size()) <= recordCap() - waitingBytes_) {
        auto* record = new CSpdReader(std::move(assembly_));
        // A moved-from string has no specified content, so the next record gets a fresh one.
        assembly_ = std::string();
        complete_.push_back({record, kind});
        // The added cost can push the sum past the cap. The room is then negative, and the signed
        // comparison above turns away even an empty record until the owner takes some.
        waitingBytes_ += record->getLength() + kRecordCostBytes;
        return true;
    }
    if (limit_ == 0) {
        assembly_.clear();
        trace(TCSI::TL_ERROR, port + ": records not taken by the owner exceed " + std::to_string(recordCap()) +
                                  " bytes; a received record is dropped");
        return false;
    }
    if (noRoomWaiting_ >= kMostNoRoomRecords) {
        assembly_.clear();
        // appendFragment turns this into its false result.
        flooded_ = true;
        trace(TCSI::TL_ERROR, port + ": " + std::to_string(noRoomWaiting_) +
                                  " records that found no room wait for their refusal; the connection is closed");
        return false;
    }
    // Refused by the owner: its head, apart from the room.
    std::string head(assembly_, 0, std::min(assembly_.size(), static_cast<std::size_t>(kNoRoomHeadBytes)));
    assembly_.clear();
    trace(TCSI::TL_INFO, port + ": records not taken by the owner exceed " + std::to_string(recordCap()) +
                             " bytes; a received record reaches its owner as its first " + std::to_string(head.size()) +
                             " bytes, to be refused");
    // The kind passed in is replaced, so a record already cut as eAboveLimit also arrives as
    // eNoRoom when the room is used up.
    complete_.push_back({new CSpdReader(std::move(head)), ERecord::eNoRoom});
    ++noRoomWaiting_;
    return true;
}

void CProtokollPort::dropPartialRecord() {
    OMResourceGuard<OMProtected> guard(lock_);
    // Only the unfinished record and its flags go; complete records stay queued and can still be
    // taken.
    assembly_.clear();
    dropping_ = false;
    cutting_ = false;
    flooded_ = false;
}

void CProtokollPort::notifyStreamError() { getCallback()->onStreamError(); }

int32_t CProtokollPort::getWaitingBytes() const {
    OMResourceGuard<OMProtected> guard(lock_);
    return waitingBytes_;
}

}  // namespace SPDS
