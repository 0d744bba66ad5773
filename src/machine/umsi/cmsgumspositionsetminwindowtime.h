#pragma once
// The minimum time in µs the shaft is to spend in the named window, with the
// brake flag that goes with it to the window (true unless stated).
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSPositionSetMinWindowTime
    : public MSGI::TMessage<CMsgUMSPositionSetMinWindowTime, "CMsgUMSPositionSetMinWindowTime", 64> {
public:
    class CMsgUMSPositionSetMinWindowTimeSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(uint32_t minTimeUs, const std::string& windowName, bool useBrake = true) {
            return sendNew(windowName, minTimeUs, useBrake);
        }
    };
    class CMsgUMSPositionSetMinWindowTimeReceiver : public Receiver {
    public:
        virtual void onMsgUMSPositionSetMinWindowTime(const CMsgUMSPositionSetMinWindowTime& message) = 0;
    };

    CMsgUMSPositionSetMinWindowTime() = default;
    CMsgUMSPositionSetMinWindowTime(const std::string& windowName, uint32_t minTimeUs, bool useBrake)
        : windowName_(windowName), minTimeUs_(minTimeUs), useBrake_(useBrake) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSPositionSetMinWindowTimeReceiver*>(receiver)->onMsgUMSPositionSetMinWindowTime(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getWindowName() const { return windowName_; }
    uint32_t getMinTimeUs() const { return minTimeUs_; }
    bool getUseBrake() const { return useBrake_; }

private:
    std::string windowName_;
    uint32_t minTimeUs_ = 0;
    bool useBrake_ = true;
};

}  // namespace UMSI
