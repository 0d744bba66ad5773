#pragma once
// Whether a machine key is held: enabled while it follows a key, active while
// the key is down. Made through its factory, by key code or by the virtual
// function whose first key it follows.
#include <cstdint>

#include "kici/cmsgkickeystatechanged.h"
#include "uici/iuithing.h"
#include "uif/cuifpresentationmodel.h"

class OMThread;

namespace UICUtil {

class CUIModelKeyState : public UIF::CUIFPresentationModel,
                         public KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver {
public:
    class CUIModelKeyStateFactory : public UICI::IUIBehavior {
    public:
        // New models with no reference taken.
        CUIModelKeyState* createByKeyCode(uint16_t keyCode);
        // Follows nothing when the key-code map has no key for the function.
        CUIModelKeyState* createByVirtualFunction(int32_t functionCode);

        bool isStarted() { return true; }
        bool attachThread(OMThread* thread) override;
        void start() override {}
        // Deletes the factory.
        void terminate() override;

    private:
        OMThread* thread_ = nullptr;
    };

    ~CUIModelKeyState() override;

    bool isEnabled() override { return subscribed_; }
    bool isActive() override { return pressed_; }
    uint16_t keyCode() const { return keyCode_; }

    void onMsgKICKeyStateChanged(const KICI::CMsgKICKeyStateChanged& message) override;

private:
    CUIModelKeyState() = default;
    void follow(uint16_t keyCode);

    bool pressed_ = false;
    bool subscribed_ = false;
    uint16_t keyCode_ = 0;
};

}  // namespace UICUtil
