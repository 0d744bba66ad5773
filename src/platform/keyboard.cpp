/*
 * One process-wide atomic flag lets setter and reader run on different threads.
 */
#include "platform/keyboard.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<bool> gControlDown{false};
}

bool isControlKeyDown() { return gControlDown.load(); }

void setControlKeyDown(bool down) { gControlDown.store(down); }

}  // namespace platform
