#pragma once
// A port of the serial protocol, released through the manager that opened it.
#include <cstdint>

namespace SPDI {
class IProtokollCB;
class IProtokollPort;
class ISerialProtokollMGR;
}  // namespace SPDI

namespace MGC {

class CHostPort {
public:
    // Opens the port number for the callback through the manager (the
    // published one when none is given); false without one or when the port
    // is refused. Fatal while it is open.
    bool open(uint8_t number, SPDI::IProtokollCB* callback, SPDI::ISerialProtokollMGR* protocol);
    // Fatal when none is open.
    void close();
    // Null while closed.
    SPDI::IProtokollPort* get() const { return port_; }

private:
    SPDI::IProtokollPort* port_ = nullptr;
    SPDI::ISerialProtokollMGR* protocol_ = nullptr;
};

}  // namespace MGC
