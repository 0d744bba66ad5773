/*
 * Holds what is known of one window: its receivers and the state last stored. CWindowManager
 * creates and owns the lists and makes its calls under its own lock, as the class does no locking
 * itself.
 */
#pragma once
// The receivers of one named window and the window's last delivered state.
// Guarded by the window manager's lock.
#include <cstdint>
#include <string>

#include "msgi/imsgreceiverlist.h"

namespace UMSI {

class CWindow2ReceiverList {
public:
    explicit CWindow2ReceiverList(const std::string& windowName) : windowName_(windowName) {}

    const std::string& getWindowName() const { return windowName_; }
    MSGI::IMsgReceiverList& getReceivers() { return receivers_; }

    // False until the first storeState. The state fields hold plain defaults until then, so check
    // this before reading them as a real state.
    bool isStateStored() const { return stateStored_; }
    void storeState(bool inWindow, int32_t direction, int32_t windowTimeUs) {
        inWindow_ = inWindow;
        direction_ = direction;
        windowTimeUs_ = windowTimeUs;
        stateStored_ = true;
    }
    bool isInWindow() const { return inWindow_; }
    int32_t getDirection() const { return direction_; }
    int32_t getWindowTimeUs() const { return windowTimeUs_; }

private:
    std::string windowName_;
    MSGI::IMsgReceiverList receivers_;
    bool stateStored_ = false;
    bool inWindow_ = false;
    int32_t direction_ = 0;
    int32_t windowTimeUs_ = 0;
};

}  // namespace UMSI
