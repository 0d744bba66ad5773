#pragma once
// Forbids (true) or allows again the hammer observer's pulsing.
#include <cstdint>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSHammerForbid : public MSGI::TMessage<CMsgUMSHammerForbid, "CMsgUMSHammerForbid", 8> {
public:
    class CMsgUMSHammerForbidSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool forbid) { return sendNew(forbid); }
    };
    class CMsgUMSHammerForbidReceiver : public Receiver {
    public:
        virtual void onMsgUMSHammerForbid(const CMsgUMSHammerForbid& message) = 0;
    };

    CMsgUMSHammerForbid() = default;
    explicit CMsgUMSHammerForbid(bool forbid) : forbid_(forbid) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSHammerForbidReceiver*>(receiver)->onMsgUMSHammerForbid(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    bool getForbid() const { return forbid_; }

private:
    bool forbid_ = false;
};

}  // namespace UMSI
