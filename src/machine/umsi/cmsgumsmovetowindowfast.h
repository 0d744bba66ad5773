#pragma once
// A move in two phases: a free run at Speed, then, at the Rotations-th entry into the
// deceleration window, a move to WindowName at DecelerationSpeed.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSMoveToWindowFast : public MSGI::TMessage<CMsgUMSMoveToWindowFast, "CMsgUMSMoveToWindowFast", 8> {
public:
    class CMsgUMSMoveToWindowFastSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& windowName, bool softStop, int32_t direction, uint32_t rotations,
                      uint32_t speed, const std::string& decelerationWindowName, uint32_t decelerationSpeed) {
            return sendNew(windowName, softStop, direction, rotations, speed, decelerationWindowName,
                           decelerationSpeed);
        }
    };
    class CMsgUMSMoveToWindowFastReceiver : public Receiver {
    public:
        virtual void onMsgUMSMoveToWindowFast(const CMsgUMSMoveToWindowFast& message) = 0;
    };

    CMsgUMSMoveToWindowFast() = default;
    CMsgUMSMoveToWindowFast(const std::string& windowName, bool softStop, int32_t direction, uint32_t rotations,
                            uint32_t speed, const std::string& decelerationWindowName, uint32_t decelerationSpeed)
        : windowName_(windowName),
          softStop_(softStop),
          direction_(direction),
          rotations_(rotations),
          speed_(speed),
          decelerationWindowName_(decelerationWindowName),
          decelerationSpeed_(decelerationSpeed) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSMoveToWindowFastReceiver*>(receiver)->onMsgUMSMoveToWindowFast(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getWindowName() const { return windowName_; }
    bool getSoftStop() const { return softStop_; }
    int32_t getDirection() const { return direction_; }
    uint32_t getRotations() const { return rotations_; }
    uint32_t getSpeed() const { return speed_; }
    const std::string& getDecelerationWindowName() const { return decelerationWindowName_; }
    uint32_t getDecelerationSpeed() const { return decelerationSpeed_; }

private:
    std::string windowName_;
    bool softStop_ = false;
    int32_t direction_ = 0;
    uint32_t rotations_ = 0;
    uint32_t speed_ = 0;
    std::string decelerationWindowName_;
    uint32_t decelerationSpeed_ = 0;
};

}  // namespace UMSI
