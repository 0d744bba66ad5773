/*
 * Keeps the process-wide screen size in two atomics, which the default screenSize reads.
 */
#include "uuii/iuuiwindowmanager.h"

#include <atomic>

namespace UUII {

namespace {
std::atomic<int32_t> gWidth{IUUIWindowManager::kInitialWidth};
std::atomic<int32_t> gHeight{IUUIWindowManager::kInitialHeight};
}  // namespace

// Overriding this changes the size for that window manager only; getScreenSize still returns the
// shared values.
void IUUIWindowManager::screenSize(int32_t& width, int32_t& height) { getScreenSize(width, height); }

void IUUIWindowManager::setScreenSize(int32_t width, int32_t height) {
    gWidth.store(width);
    gHeight.store(height);
}

void IUUIWindowManager::getScreenSize(int32_t& width, int32_t& height) {
    width = gWidth.load();
    height = gHeight.load();
}

}  // namespace UUII
