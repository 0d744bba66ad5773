#pragma once
// The owner of a protocol port is told through this about its records. Every
// call arrives on the serial protocol's thread; an owner hands it on to its own
// thread and reads or writes there.
namespace SPDI {

class IProtokollCB {
public:
    virtual ~IProtokollCB() = default;
    // A record written on the port could not be sent (no host, or the connection
    // was lost or timed out first); one call per such record.
    virtual void onConnectionFailed() = 0;
    // The host connection was lost while the port was open.
    virtual void onStreamError() {}
    // A complete record waits on the port (take it with getReader); one call per
    // record, made while the port's lock is held.
    virtual void onReceived() = 0;
    // A record written on the port went out completely; one call per record.
    virtual void onSent() = 0;
};

}  // namespace SPDI
