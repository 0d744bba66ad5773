/*
 * Resolves window names through the manager and passes registrations and limits on to the window
 * found. setManager() has to come first, as a lookup without a manager is fatal, while an unknown
 * name just makes the call do nothing.
 */
#include "ums/cwindowcb.h"

#include "fatal/assertionfailed.h"
#include "ums/cmanager2encoder.h"
#include "ums/cwindowencodermanager.h"

namespace UMS {

CManager2Encoder* CWindowCB::find(const std::string& windowName) {
    TQX_CHECK(manager_ != nullptr);
    return manager_->getWindow(windowName);
}

CManager2Encoder* CWindowCB::registerWindow(const std::string& windowName, bool enable, bool notifyNow, void* handle) {
    return registerWindow(find(windowName), enable, notifyNow, handle);
}

CManager2Encoder* CWindowCB::registerWindow(CManager2Encoder* window, bool enable, bool notifyNow, void* handle) {
    TQX_CHECK(manager_ != nullptr);
    if (window == nullptr) return nullptr;
    if (!enable) {
        window->removeCallback(this);
        return nullptr;
    }
    // Set before addCallback(), which may notify at once. A null handle leaves the window's
    // present one in place.
    if (handle != nullptr) window->setHandle(handle);
    window->addCallback(this, notifyNow);
    return window;
}

void CWindowCB::setMaxSpeed(const std::string& windowName, uint32_t rpm, bool useBrake) {
    if (CManager2Encoder* window = find(windowName)) window->setMaxSpeed(rpm, useBrake);
}

void CWindowCB::setMinWindowTime(const std::string& windowName, uint32_t timeUs, bool useBrake) {
    // The false marks a real time, to which CWindow2Encoder adds its reaction time.
    if (CManager2Encoder* window = find(windowName)) window->setMinWindowTime(timeUs, useBrake, false);
}

}  // namespace UMS
