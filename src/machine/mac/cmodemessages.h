#pragma once
// What the mode controller announces: entered modes and refusals.
#include <cstdint>

namespace MAC {

struct CSystemMode;

class CModeMessages {
public:
    CModeMessages();
    ~CModeMessages();
    // Sends CMsgMACSystemModeChanged (which also updates the current system mode).
    void sendSystemModeChanged(const CSystemMode& mode);
    void sendRequestedSystemModeNotSet(const CSystemMode& mode);
    // Asks the main drive to disable (or allow) its start; false when nobody
    // receives the request, so no answer will come.
    bool sendDisableStart(bool disable);
};

}  // namespace MAC
