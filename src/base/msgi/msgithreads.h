#pragma once
// Thread lookups shared by the senders, receivers and the bus clients.
#include <cstdint>
#include <string>

class OMThread;

namespace MSGI {

// The framework thread of the calling OS thread, or null when it is not known.
OMThread* findCurrentThread();
bool isMainThread(const OMThread* thread);
uint32_t currentOsThreadId();

}  // namespace MSGI
