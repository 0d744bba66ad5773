/*
 * Translates registration, minimum-time and speed-limit messages into calls on windows found by
 * name, and sends window events to the receiver list that was passed as the handle at
 * registration. watched_ holds the names this object is registered on, so that it can remove
 * itself from them when it is destroyed.
 */
#include "ums/cwindow2msg.h"

#include "ums/cmanager2encoder.h"
#include "ums/cwindowencodermanager.h"

namespace UMS {

CWindow2Msg::CWindow2Msg(CWindowEncoderManager* manager) { setManager(manager); }

CWindow2Msg::~CWindow2Msg() {
    const auto& windows = getManager()->getWindows();
    for (const std::string& name : watched_) {
        // Searches the map directly, since getWindow() would trace an error for a missing name.
        auto it = windows.find(name);
        if (it != windows.end()) it->second->removeCallback(this);
    }
}

void CWindow2Msg::onWindow(const std::string& windowName, bool inWindow, int32_t direction, uint32_t windowTimeUs,
                           void* handle) {
    send(windowName, inWindow, direction, static_cast<int32_t>(windowTimeUs), nullptr,
         static_cast<UMSI::CMsgUMSPositionWindowReached::CWindow2ReceiverList*>(handle));
}

void CWindow2Msg::onMsgUMSPositionRegisterWindow(const UMSI::CMsgUMSPositionRegisterWindow& message) {
    const std::string& name = message.getWindowName();
    if (!message.getAdd()) {
        if (watched_.erase(name) == 0) return;
        // The time is cleared while the callback is still registered: an inactive window returns
        // early from setMinWindowTime() and would keep its limit.
        setMinWindowTime(name, 0, true);
        registerWindow(name, false, false, nullptr);
        return;
    }
    // A window is watched once, however often it is asked for.
    if (watched_.count(name) != 0) return;
    // An unknown name answers null and is not recorded, so a later request is tried afresh.
    if (registerWindow(name, true, true, message.getReceiverList()) != nullptr) watched_.insert(name);
}

void CWindow2Msg::onMsgUMSPositionSetMinWindowTime(const UMSI::CMsgUMSPositionSetMinWindowTime& message) {
    setMinWindowTime(message.getWindowName(), message.getMinTimeUs(), message.getUseBrake());
}

void CWindow2Msg::onMsgUMSPositionSetMaxSpeed(const UMSI::CMsgUMSPositionSetMaxSpeed& message) {
    setMaxSpeed(message.getWindowName(), message.getSpeedRpm(), message.getUseBrake());
}

}  // namespace UMS
