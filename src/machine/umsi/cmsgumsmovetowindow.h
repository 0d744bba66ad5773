#pragma once
// A move of the main shaft to a named window (empty: a run without target, "STOP": a stop)
// at a speed in rpm, in a direction (1, -1, 0 the shorter way), after a number of passes.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSMoveToWindow : public MSGI::TMessage<CMsgUMSMoveToWindow, "CMsgUMSMoveToWindow", 8> {
public:
    class CMsgUMSMoveToWindowSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& windowName, bool softStop, int32_t direction, uint32_t rotations,
                      uint32_t speed) {
            return sendNew(windowName, softStop, direction, rotations, speed);
        }
    };
    class CMsgUMSMoveToWindowReceiver : public Receiver {
    public:
        virtual void onMsgUMSMoveToWindow(const CMsgUMSMoveToWindow& message) = 0;
    };

    CMsgUMSMoveToWindow() = default;
    CMsgUMSMoveToWindow(const std::string& windowName, bool softStop, int32_t direction, uint32_t rotations,
                        uint32_t speed)
        : windowName_(windowName), softStop_(softStop), direction_(direction), rotations_(rotations), speed_(speed) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSMoveToWindowReceiver*>(receiver)->onMsgUMSMoveToWindow(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getWindowName() const { return windowName_; }
    bool getSoftStop() const { return softStop_; }
    int32_t getDirection() const { return direction_; }
    uint32_t getRotations() const { return rotations_; }
    uint32_t getSpeed() const { return speed_; }

private:
    std::string windowName_;
    bool softStop_ = false;
    int32_t direction_ = 0;
    uint32_t rotations_ = 0;
    uint32_t speed_ = 0;
};

}  // namespace UMSI
