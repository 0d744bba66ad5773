/*
 * Keeps the last mode as two numbers shared by all threads, guarded by one mutex.
 */
#include "maci/csystemmodecache.h"

#include <mutex>

namespace MACI {

namespace {
std::mutex gLock;
int32_t gRunMode = 9;
int32_t gSubMode = 163;
}  // namespace

void CSystemModeCache::set(int32_t runMode, int32_t subMode) {
    // Both numbers change under one lock; otherwise a reader could see the new run mode with the
    // old sub-mode.
    std::lock_guard<std::mutex> guard(gLock);
    gRunMode = runMode;
    gSubMode = subMode;
}

void CSystemModeCache::get(int32_t& runMode, int32_t& subMode) {
    std::lock_guard<std::mutex> guard(gLock);
    runMode = gRunMode;
    subMode = gSubMode;
}

}  // namespace MACI
