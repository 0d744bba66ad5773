#pragma once
// A pointer press (action 1), move (2) or release (0) on the screen, at a
// position in the screen's pixel coordinates.
#include <cstdint>

#include "msgi/tmessage.h"

namespace PDCI {

class CMsgPDCPointingStateChanged
    : public MSGI::TMessage<CMsgPDCPointingStateChanged, "CMsgPDCPointingStateChanged", 9> {
public:
    class CMsgPDCPointingStateChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t action, int32_t button, int32_t x, int32_t y) { return sendNew(action, button, x, y); }
    };
    class CMsgPDCPointingStateChangedReceiver : public Receiver {
    public:
        virtual void onMsgPDCPointingStateChanged(CMsgPDCPointingStateChanged* message) = 0;
    };

    CMsgPDCPointingStateChanged() = default;
    CMsgPDCPointingStateChanged(int32_t action, int32_t button, int32_t x, int32_t y)
        : action_(action), button_(button), positionX_(x), positionY_(y) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPDCPointingStateChangedReceiver*>(receiver)->onMsgPDCPointingStateChanged(this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getAction() const { return action_; }
    int32_t getButton() const { return button_; }
    int32_t getPositionX() const { return positionX_; }
    int32_t getPositionY() const { return positionY_; }

private:
    int32_t action_ = 0;
    int32_t button_ = 0;
    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
};

}  // namespace PDCI
