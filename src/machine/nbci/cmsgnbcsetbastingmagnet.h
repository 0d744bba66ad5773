#pragma once
// Switches the clutch magnet at once ("BastingMagnetOn" 1 on, 0 off) or hands it back to the
// automatic control (-1). The class keeps the last delivered value.
#include <cstdint>

#include "msgi/tmessage.h"

namespace NBCI {

class CMsgNBCSetBastingMagnet
    : public MSGI::TMessage<CMsgNBCSetBastingMagnet, "CMsgNBCSetBastingMagnet", 16, MSGI::RetainsLast<int32_t>> {
public:
    class CMsgNBCSetBastingMagnetSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t bastingMagnetOn) { return sendNew(bastingMagnetOn); }
    };
    class CMsgNBCSetBastingMagnetReceiver : public Receiver {
    public:
        virtual void onMsgNBCSetBastingMagnet(const CMsgNBCSetBastingMagnet& message) = 0;
    };

    CMsgNBCSetBastingMagnet() = default;
    explicit CMsgNBCSetBastingMagnet(int32_t bastingMagnetOn) : bastingMagnetOn_(bastingMagnetOn) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgNBCSetBastingMagnetReceiver*>(receiver)->onMsgNBCSetBastingMagnet(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    int32_t getRetained() const { return bastingMagnetOn_; }

    int32_t getBastingMagnetOn() const { return bastingMagnetOn_; }
    // The last delivered value; -1 before the first.
    static int32_t getLastBastingMagnetOn() { return getLast().value_or(-1); }

private:
    int32_t bastingMagnetOn_ = 0;
};

}  // namespace NBCI
