#pragma once
// CMsgNPXCalibrate0
#include <cstdint>

#include "msgi/tmessage.h"

namespace NPXI {

class CMsgNPXCalibrate : public MSGI::TMessage<CMsgNPXCalibrate, "CMsgNPXCalibrate", 8> {
public:
    class CMsgNPXCalibrateSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t behavior) { return sendNew(behavior); }
    };
    class CMsgNPXCalibrateReceiver : public Receiver {
    public:
        virtual void onMsgNPXCalibrate(const CMsgNPXCalibrate& message) = 0;
    };

    CMsgNPXCalibrate() = default;
    CMsgNPXCalibrate(int32_t behavior) : behavior_(behavior) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgNPXCalibrateReceiver*>(receiver)->onMsgNPXCalibrate(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getBehavior() const { return behavior_; }

private:
    int32_t behavior_ = 0;
};

}  // namespace NPXI
