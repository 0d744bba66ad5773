#include "spds/cprotokollport.h"

#include <algorithm>
#include <string>

#include "spdi/iprotokollcb.h"
#include "spds/cspdreader.h"
#include "spds/cspdwriter.h"
#include "spds/spdslimits.h"
#include "spds/spdstrace.h"

namespace SPDS {

CProtokollPort::CProtokollPort(uint8_t portNumber, SPDI::IProtokollCB* callback, CSpdSender* sender)
    : IProtokollPort(portNumber, callback), sender_(sender) {}

CProtokollPort::~CProtokollPort() {
    for (CSpdReader* reader : complete_) delete reader;
}

MMU::CGenericRcPtr<BTI::ITypedReader> CProtokollPort::getReader() {
    OMResourceGuard<OMProtected> guard(lock_);
    if (complete_.empty()) return MMU::CGenericRcPtr<BTI::ITypedReader>();
    CSpdReader* reader = complete_.front();
    complete_.pop_front();
    waitingBytes_ -= reader->getLength();
    return MMU::CGenericRcPtr<BTI::ITypedReader>(reader);
}

MMU::CGenericRcPtr<BTI::ITypedWriter> CProtokollPort::getWriter() {
    return MMU::CGenericRcPtr<BTI::ITypedWriter>(new CSpdWriter(getPortNumber(), getCallback(), sender_));
}

void CProtokollPort::appendFragment(bool last, const char* data, int32_t length) {
    std::size_t joined = 0;
    if (joinFragment(last, data, length, joined)) getCallback()->onReceived();
    if (joined == 0) return;
    // The owner is told first; the next record's buffer is taken meanwhile.
    const std::size_t room = std::min(joined + joined / 8, kKeptAssemblyBytes);
    OMResourceGuard<OMProtected> guard(lock_);
    if (assembly_.empty() && assembly_.capacity() < room) assembly_.reserve(room);
}

void CProtokollPort::keepHeadsAbove(int32_t limit) {
    OMResourceGuard<OMProtected> guard(lock_);
    limit_ = std::clamp(limit, kRecordHeadBytes, kMaxRecordBytes);
}

int32_t CProtokollPort::recordCap() const { return limit_ > 0 ? limit_ : kDefaultRecordBytes; }

bool CProtokollPort::joinFragment(bool last, const char* data, int32_t length, std::size_t& joined) {
    OMResourceGuard<OMProtected> guard(lock_);
    if (dropping_) {
        dropping_ = !last;
        return false;
    }
    if (cutting_) {
        cutting_ = !last;
        return !last ? false : queueRecord(joined);
    }
    const int32_t assembled = static_cast<int32_t>(assembly_.size());
    const int32_t cap = recordCap();
    if (length > cap - assembled) {
        if (limit_ > 0) {
            // The owner refuses the record by its head.
            const auto head = static_cast<std::size_t>(kRecordHeadBytes);
            if (assembly_.size() < head)
                assembly_.append(data, std::min(static_cast<std::size_t>(length), head - assembly_.size()));
            assembly_.resize(std::min(assembly_.size(), head));
            assembly_.shrink_to_fit();
            trace(TCSI::TL_INFO, "Port " + std::to_string(getPortNumber()) + ": a record above " + std::to_string(cap) +
                                     " bytes reaches its owner as its first " + std::to_string(assembly_.size()) +
                                     " bytes");
            cutting_ = !last;
            return !last ? false : queueRecord(joined);
        }
        trace(TCSI::TL_ERROR, "Port " + std::to_string(getPortNumber()) + ": a record above " + std::to_string(cap) +
                                  " bytes is dropped");
        assembly_.clear();
        dropping_ = !last;
        return false;
    }
    // Grown by doubling, never beyond the cap: a record near it is not held twice over.
    const std::size_t needed = assembly_.size() + static_cast<std::size_t>(length);
    if (needed > assembly_.capacity())
        assembly_.reserve(std::min(static_cast<std::size_t>(cap), std::max(needed, 2 * assembly_.capacity())));
    assembly_.append(data, static_cast<std::size_t>(length));
    if (!last) return false;
    return queueRecord(joined);
}

bool CProtokollPort::queueRecord(std::size_t& joined) {
    joined = assembly_.size();
    auto* record = new CSpdReader(std::move(assembly_));
    assembly_ = std::string();
    if (record->getLength() > recordCap() - waitingBytes_) {
        trace(TCSI::TL_ERROR, "Port " + std::to_string(getPortNumber()) + ": records not taken by the owner exceed " +
                                  std::to_string(recordCap()) + " bytes; a received record is dropped");
        delete record;
        return false;
    }
    complete_.push_back(record);
    waitingBytes_ += record->getLength();
    return true;
}

void CProtokollPort::dropPartialRecord() {
    OMResourceGuard<OMProtected> guard(lock_);
    assembly_.clear();
    dropping_ = false;
    cutting_ = false;
}

void CProtokollPort::notifyStreamError() { getCallback()->onStreamError(); }

int32_t CProtokollPort::getWaitingBytes() const {
    OMResourceGuard<OMProtected> guard(lock_);
    return waitingBytes_;
}

}  // namespace SPDS
