/*
 * Routes payloads and connection losses to the ports in a guarded table. The guard stays held
 * during the calls into a port, so removePort cannot return while a delivery to that port is
 * running.
 */
#include "spds/cspdreceiver.h"

#include "fatal/assertionfailed.h"
#include "spds/cprotokollport.h"

namespace SPDS {

void CSpdReceiver::addPort(CProtokollPort* port) {
    TQX_CHECK(port != nullptr);
    OMResourceGuard<OMProtected> guard(lock_);
    TQX_CHECK(ports_.emplace(port->getPortNumber(), port).second);
}

void CSpdReceiver::removePort(CProtokollPort* port) {
    TQX_CHECK(port != nullptr);
    OMResourceGuard<OMProtected> guard(lock_);
    TQX_CHECK(ports_.erase(port->getPortNumber()) == 1);
}

bool CSpdReceiver::hasPort(uint8_t portNumber) const {
    OMResourceGuard<OMProtected> guard(lock_);
    return ports_.count(portNumber) != 0;
}

bool CSpdReceiver::deliver(uint8_t portNumber, bool last, const char* data, int32_t length) {
    OMResourceGuard<OMProtected> guard(lock_);
    auto it = ports_.find(portNumber);
    // An unknown number counts as success: a payload for a closed port must not end the connection
    // for the others.
    return it == ports_.end() || it->second->appendFragment(last, data, length);
}

void CSpdReceiver::notifyStreamErrors() {
    OMResourceGuard<OMProtected> guard(lock_);
    for (auto& [number, port] : ports_) {
        // Dropped before the owner hears of the error, so no half record is left over from the
        // lost connection.
        port->dropPartialRecord();
        port->notifyStreamError();
    }
}

}  // namespace SPDS
