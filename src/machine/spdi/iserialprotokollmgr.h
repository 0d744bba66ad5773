#pragma once
// The serial protocol's manager as the owners of protocol ports see it. An owner
// gets it with getInstance in its doResolveRelations (which declares its
// relation, so the protocol ends after its owners), opens its number once with
// its own callback, and closes the port before the protocol ends.
#include <cstdint>

#include "symi/isubsystemmgr.h"

namespace SPDI {

class IProtokollCB;
class IProtokollPort;

class ISerialProtokollMGR : public SYMI::ISubSystemMGR {
public:
    const char* getName() const override { return "SPDI"; }

    // Removes the port from its context; the owner deletes the port afterwards.
    virtual void closePort(IProtokollPort*& port) = 0;
    // The opened port; a number opened twice or a null callback is fatal.
    virtual IProtokollPort* openPort(uint8_t portNumber, IProtokollCB* callback) = 0;
    // Closes an open port and deletes it; port is null afterwards.
    void releasePort(IProtokollPort*& port);

    // The manager or null; declares the caller's relation to it while relations
    // are resolved.
    static ISerialProtokollMGR* getInstance();
    // Fatal twice or for null; registers the manager with the system manager.
    static void setInstance(ISerialProtokollMGR* manager);
    // Fatal when none is set; deletes the manager and forgets it (for a manager
    // that no runner owns).
    static void destroyInstance();
    // Forgets the manager (its runner deletes it at the end of the run).
    static void clearInstance();
};

}  // namespace SPDI
