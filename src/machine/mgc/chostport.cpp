/*
 * Opens a numbered port through a protocol manager and gives it back through that same manager.
 */
#include "mgc/chostport.h"

#include "fatal/assertionfailed.h"
#include "spdi/iserialprotokollmgr.h"

namespace MGC {

bool CHostPort::open(uint8_t number, SPDI::IProtokollCB* callback, SPDI::ISerialProtokollMGR* protocol) {
    TQX_CHECK(port_ == nullptr);
    if (protocol == nullptr) protocol = SPDI::ISerialProtokollMGR::getInstance();
    if (protocol == nullptr) return false;
    port_ = protocol->openPort(number, callback);
    // Remembered only on success, because close must use the manager that opened the port, which
    // need not be the published one.
    if (port_ != nullptr) protocol_ = protocol;
    return port_ != nullptr;
}

void CHostPort::close() {
    TQX_CHECK(port_ != nullptr && protocol_ != nullptr);
    protocol_->releasePort(port_);
    protocol_ = nullptr;
}

}  // namespace MGC
