#pragma once
// Switches the presser-foot pressure control on ("Active" true: the foot works
// in its pressure range) or off (it is only positioned). The channel keeps the
// last delivered "Active".
#include <cstdint>

#include "msgi/tmessage.h"

namespace PFPI {

class CMsgPFPControlUnit : public MSGI::TMessage<CMsgPFPControlUnit, "CMsgPFPControlUnit", 8, MSGI::RetainsLast<bool>> {
public:
    class CMsgPFPControlUnitSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool active) { return sendNew(active); }
    };
    class CMsgPFPControlUnitReceiver : public Receiver {
    public:
        virtual void onMsgPFPControlUnit(const CMsgPFPControlUnit& message) = 0;
    };

    CMsgPFPControlUnit() = default;
    explicit CMsgPFPControlUnit(bool active) : active_(active) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPFPControlUnitReceiver*>(receiver)->onMsgPFPControlUnit(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    bool getRetained() const { return active_; }

    bool getActive() const { return active_; }
    // "Active" of the last delivered message; false before the first.
    static bool getLastActive() { return getLast().value_or(false); }

private:
    bool active_ = false;
};

}  // namespace PFPI
