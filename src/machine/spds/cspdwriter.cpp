#include "spds/cspdwriter.h"

#include <utility>

#include "spds/cspdsender.h"

namespace SPDS {

CSpdWriter::CSpdWriter(uint8_t port, SPDI::IProtokollCB* callback, CSpdSender* sender)
    : port_(port), callback_(callback), sender_(sender) {}

CSpdWriter::~CSpdWriter() { flush(); }

void CSpdWriter::flush() {
    out_.flush();
    if (record_.empty()) return;
    // A record the sender refuses (no datagram object free) is dropped.
    sender_->send(port_, std::move(record_), callback_);
    record_.clear();
}

BTI::ITypedWriter& CSpdWriter::setCurrentPos(int32_t pos) {
    out_.setCurrentPos(pos);
    return *this;
}

}  // namespace SPDS
