/*
 * Carries a request without data: the sender publishes a new message, and accept hands it to the
 * receiver's callback.
 */
#pragma once
// Calibrates the module; the answer is the next hoop status.
#include <cstdint>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYCalibrateModule : public MSGI::TMessage<CMsgEBYCalibrateModule, "CMsgEBYCalibrateModule", 8> {
public:
    class CMsgEBYCalibrateModuleSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgEBYCalibrateModuleReceiver : public Receiver {
    public:
        virtual void onMsgEBYCalibrateModule(const CMsgEBYCalibrateModule& message) = 0;
    };

    CMsgEBYCalibrateModule() = default;

    // The cast is unchecked, so the receiver passed in must be a CMsgEBYCalibrateModuleReceiver;
    // with another type the behaviour is undefined.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYCalibrateModuleReceiver*>(receiver)->onMsgEBYCalibrateModule(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace EBYI
