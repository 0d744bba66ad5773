#pragma once
// The open ports of a context by number, as its receiver finds them. Ports
// are added and removed on their owners' threads and looked up on the
// protocol's thread: the table is guarded, and a port is used only while the
// guard is held, so closing waits for a delivery under way.
#include <cstdint>
#include <map>

#include "framework/omprotected.h"

namespace SPDS {

class CProtokollPort;

class CSpdReceiver {
public:
    virtual ~CSpdReceiver() = default;

    // Null, or a number already present, is fatal.
    void addPort(CProtokollPort* port);
    // Null, or a number not present, is fatal.
    void removePort(CProtokollPort* port);
    bool hasPort(uint8_t portNumber) const;

protected:
    // Hands a payload to the open port of that number (passed over when none is
    // open); false when the port asks for the connection to be closed.
    bool deliver(uint8_t portNumber, bool last, const char* data, int32_t length);
    // The connection was lost: each open port, ascending, drops its partial
    // record and tells its owner onStreamError.
    void notifyStreamErrors();

private:
    OMProtected lock_;
    std::map<uint8_t, CProtokollPort*> ports_;
};

}  // namespace SPDS
