/*
 * Puts the address into the shared command bytes, so it must be set before the command executes.
 */
#include "asl/csetaddress.h"

#include "asl/asldefs.h"
#include "asl/idqpfootcb.h"

namespace ASL {

void CSetAddress::setAddress(uint16_t address) {
    // Address 0x1F80 is sent as '@', 0x1F, 0x80.
    bytes_[1] = static_cast<char>(address >> 8);
    bytes_[2] = static_cast<char>(address & 0xFF);
}

bool CSetAddress::accept() { return at(0) == kAck; }

void CSetAddress::report() { callback_->commandDone(); }

}  // namespace ASL
