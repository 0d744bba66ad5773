#pragma once
// The requester of foot commands: told the outcome of an execution series at
// most once, by a success or value report, a failure or a time-out. Every
// operation does nothing unless overridden.
#include <cstdint>

namespace ASL {

class IDQPFootCB {
public:
    virtual ~IDQPFootCB() = default;
    virtual void applicationStarted() {}
    virtual void commandDone() {}
    virtual void commandFailed() {}
    virtual void commandTimeout() {}
    virtual void downloadIsNecessary() {}
    virtual void fabricNotMoved() {}
    virtual void ledIsOn(bool) {}
    virtual void modeIs(char) {}
    virtual void pageSizeIs(uint8_t) {}
    virtual void resolutionIs(float) {}
    virtual void xyDataIs(int32_t, int32_t) {}
};

}  // namespace ASL
