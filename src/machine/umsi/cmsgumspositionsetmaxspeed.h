/*
 * Carries a named window's speed limit from a sender to the receivers. The nested sender builds
 * the message from its arguments through sendNew; accept later hands it to the one handler a
 * receiver has to implement. The fields are set by the constructor or through describeAttributes
 * and have no setters.
 */
#pragma once
// The speed limit in rpm for the named window, with the brake flag that goes
// with it to the window (true unless stated).
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSPositionSetMaxSpeed : public MSGI::TMessage<CMsgUMSPositionSetMaxSpeed, "CMsgUMSPositionSetMaxSpeed", 32> {
public:
    class CMsgUMSPositionSetMaxSpeedSender : public Sender {
    public:
        using Sender::send;
        // The speed comes first here, but the constructor takes the window name first, so sendNew
        // gets the arguments in the constructor's order.
        uint32_t send(uint32_t speedRpm, const std::string& windowName, bool useBrake) {
            return sendNew(windowName, speedRpm, useBrake);
        }
    };
    class CMsgUMSPositionSetMaxSpeedReceiver : public Receiver {
    public:
        virtual void onMsgUMSPositionSetMaxSpeed(const CMsgUMSPositionSetMaxSpeed& message) = 0;
    };

    CMsgUMSPositionSetMaxSpeed() = default;
    CMsgUMSPositionSetMaxSpeed(const std::string& windowName, uint32_t speedRpm, bool useBrake)
        : windowName_(windowName), speedRpm_(speedRpm), useBrake_(useBrake) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast is unchecked: the receiver must really be of this message's own receiver type.
        static_cast<CMsgUMSPositionSetMaxSpeedReceiver*>(receiver)->onMsgUMSPositionSetMaxSpeed(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getWindowName() const { return windowName_; }
    uint32_t getSpeedRpm() const { return speedRpm_; }
    bool getUseBrake() const { return useBrake_; }

private:
    std::string windowName_;
    uint32_t speedRpm_ = 0;
    bool useBrake_ = true;
};

}  // namespace UMSI
