#pragma once
// A key of the frame under the mouse: the mouse's press presses the key and its release lets the
// key go, but not before the key's shortest press is over. So a click, a press and a release in the
// same instant, is a whole press of the key as a finger gives it: long enough for the machine's
// pollers to see the key-sense line and for a key the machine wants held (the start/stop key) to
// be taken. The press and the release go out through CUISimActionKey.
#include <cstdint>

#include "msgi/cmsgtimer.h"
#include "uif/iuifactionposcb.h"

namespace UICSim {

class CUISimActionKey;

class CUISimKey : public UIF::IUIFReferenceCounted, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    // The shortest press of the keys that switch the key-sense line: the upper shaft security polls
    // the line every 20 ms and arms 80 ms after it went high; the start/stop key's, which the
    // machine starts with after a hold of a second (the security stays armed two).
    static constexpr uint32_t kSensedPressMs = 250;
    static constexpr uint32_t kStartStopPressMs = 1500;
    static constexpr uint16_t kStartStopKey = 6;

    // The shortest press of a frame key: none for the keys that switch no key-sense line.
    static uint32_t shortestPressMs(uint16_t keyCode);

    CUISimKey(uint16_t keyCode, uint32_t shortestPressMs);
    ~CUISimKey() override;

    // The mouse went down on the key, and came up.
    void mousePressed();
    void mouseReleased();
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    bool isDown() const { return down_; }
    uint16_t keyCode() const { return keyCode_; }
    // New actions for the press and the release lists; each holds a reference to the key.
    UIF::IUIFActionPosCB* createPressAction();
    UIF::IUIFActionPosCB* createReleaseAction();

private:
    void letGo();

    uint16_t keyCode_;
    uint32_t shortestPressMs_;
    CUISimActionKey* pressed_;
    CUISimActionKey* released_;
    bool down_ = false;       // pressed on the bus
    bool mouseDown_ = false;  // the mouse holds it
    bool holding_ = false;    // within the shortest press
};

}  // namespace UICSim
