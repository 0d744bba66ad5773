#pragma once
// The requester of foot commands: told the outcome of an execution series at
// most once, by a success or value report, a failure or a time-out. Every
// operation does nothing unless overridden.
#include <cstdint>

namespace ASL {

class IDQPFootCB {
public:
    virtual ~IDQPFootCB() = default;
    virtual void onApplicationStarted() {}
    virtual void onCommandDone() {}
    virtual void onCommandFailed() {}
    virtual void onCommandTimeout() {}
    virtual void onDownloadIsNecessary() {}
    virtual void onFabricNotMoved() {}
    virtual void onLedIsOn(bool) {}
    virtual void onModeIs(char) {}
    virtual void onPageSizeIs(uint8_t) {}
    virtual void onResolutionIs(float) {}
    virtual void onXYDataIs(int32_t, int32_t) {}
};

}  // namespace ASL
