/*
 * Keeps the port ranges of a context and the table of its open ports, and keeps that table in step
 * with the receiver's. Opening enters a port here first and then at the receiver; closing goes the
 * other way round. Parts must be set before a port is opened.
 */
#include "spds/cspdcontext.h"

#include "fatal/assertionfailed.h"
#include "spds/cprotokollport.h"
#include "spds/cspdreceiver.h"

namespace SPDS {

void CSpdContext::setParts(CSpdReceiver* receiver, CSpdSender* sender) {
    receiver_ = receiver;
    sender_ = sender;
}

void CSpdContext::addRange(uint8_t lower, uint8_t upper) {
    OMResourceGuard<OMProtected> guard(lock_);
    ranges_.push_back({lower, upper});
}

// Both bounds belong to the range: 10 to 20 holds 10 and 20.
bool CSpdContext::ownsPort(uint8_t portNumber) const {
    OMResourceGuard<OMProtected> guard(lock_);
    for (const Range& range : ranges_) {
        if (portNumber >= range.lower && portNumber <= range.upper) return true;
    }
    return false;
}

// The object is compared too, so a port whose number now belongs to another object does not count
// as open.
bool CSpdContext::isOpen(const CProtokollPort* port) const {
    OMResourceGuard<OMProtected> guard(lock_);
    auto it = ports_.find(port->getPortNumber());
    return it != ports_.end() && it->second == port;
}

CProtokollPort* CSpdContext::openPort(uint8_t portNumber, SPDI::IProtokollCB* callback) {
    TQX_CHECK(callback != nullptr && receiver_ != nullptr && sender_ != nullptr);
    CProtokollPort* port = nullptr;
    {
        OMResourceGuard<OMProtected> guard(lock_);
        TQX_CHECK(ports_.count(portNumber) == 0);
        // ownsPort takes lock_ again, so the lock must admit the same thread twice.
        if (!ownsPort(portNumber)) return nullptr;
        port = new CProtokollPort(portNumber, callback, sender_);
        ports_[portNumber] = port;
    }
    // Outside the context's lock: a delivery holds the receiver's and may ask
    // the context for its open ports.
    receiver_->addPort(port);
    return port;
}

void CSpdContext::removePort(CProtokollPort* port) {
    TQX_CHECK(port != nullptr && isOpen(port));
    // First out of the receiver's table, which waits for a delivery under way.
    receiver_->removePort(port);
    OMResourceGuard<OMProtected> guard(lock_);
    ports_.erase(port->getPortNumber());
}

void CSpdContext::closePort(CProtokollPort* port) {
    removePort(port);
    delete port;
}

// Appends without clearing, so one list can gather the ports of several contexts.
void CSpdContext::collectOpenPorts(std::vector<uint8_t>& numbers) const {
    OMResourceGuard<OMProtected> guard(lock_);
    for (const auto& entry : ports_) numbers.push_back(entry.first);
}

}  // namespace SPDS
