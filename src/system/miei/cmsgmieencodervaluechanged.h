#pragma once
// A manual increment encoder (a knob) was turned. Only the receivers that
// subscribed to the encoder's code get the message; receivers attached to the
// channel in the ordinary way get nothing of it.
#include <cstdint>

#include "msgi/tmessage.h"

namespace MIEI {

class CMsgMIEEncoderValueChanged : public MSGI::TMessage<CMsgMIEEncoderValueChanged, "CMsgMIEEncoderValueChanged", 16,
                                                         MSGI::KeyedBy<int32_t>, MSGI::DeliveredByKey> {
public:
    // Fewer free pool blocks than this: a turn is dropped.
    static constexpr uint32_t kReservedBlocks = 3;

    class CMsgMIEEncoderValueChangedSender : public Sender {
    public:
        using Sender::send;
        // Sends to every subscriber of the code; answers the serial number,
        // 0 when the turn was dropped (pool nearly empty).
        uint32_t send(int32_t encoderCode, int32_t delta, int32_t ticksPerRotation);
    };
    class CMsgMIEEncoderValueChangedReceiver : public Receiver {
    public:
        // Adds this receiver to the code's subscribers or removes it.
        void subscribeEncoderCode(int32_t encoderCode, bool subscribe);
        virtual void onMsgMIEEncoderValueChanged(const CMsgMIEEncoderValueChanged& message) = 0;
    };

    CMsgMIEEncoderValueChanged() = default;
    CMsgMIEEncoderValueChanged(int32_t encoderCode, int32_t delta, int32_t ticksPerRotation)
        : encoderCode_(encoderCode), delta_(delta), ticksPerRotation_(ticksPerRotation) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgMIEEncoderValueChangedReceiver*>(receiver)->onMsgMIEEncoderValueChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    int32_t getKey() const { return encoderCode_; }

    int32_t getEncoderCode() const { return encoderCode_; }
    // Signed step of this turn; its sign gives the direction.
    int32_t getDelta() const { return delta_; }
    int32_t getTicksPerRotation() const { return ticksPerRotation_; }

private:
    int32_t encoderCode_ = 0;
    int32_t delta_ = 0;
    int32_t ticksPerRotation_ = 0;
};

}  // namespace MIEI
