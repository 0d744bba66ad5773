#include "spds/cspdwriter.h"

#include <utility>

#include "spds/cspdsender.h"

namespace SPDS {

CSpdWriter::CSpdWriter(uint8_t port, SPDI::IProtokollCB* callback, CSpdSender* sender)
    : port_(port), callback_(callback), sender_(sender) {}

CSpdWriter::~CSpdWriter() { flush(); }

// A record the sender refuses (no datagram object free) is dropped.
void CSpdWriter::recordWritten(std::string&& record) { sender_->send(port_, std::move(record), callback_); }

}  // namespace SPDS
