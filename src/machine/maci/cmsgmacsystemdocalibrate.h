#pragma once
// The machine controller is in its calibrate (post-calibrate) phase; the phase ends when the last share of the token
// goes.
#include <cstdint>

#include "symi/cconfirmationtoken.h"
#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace MACI {

class CMsgMACSystemDoCalibrate : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgMACSystemDoCalibrate)
public:
    class CMsgMACSystemDoCalibrateSender : public MSGI::IMsgSender {
    public:
        CMsgMACSystemDoCalibrateSender();
        using MSGI::IMsgSender::send;
        uint32_t send(SYMI::CConfirmationTokenPtr token, bool postCalibrate);
    };

    class CMsgMACSystemDoCalibrateReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgMACSystemDoCalibrateReceiver();
        virtual void onMsgMACSystemDoCalibrate(CMsgMACSystemDoCalibrate* message) = 0;
    };

    CMsgMACSystemDoCalibrate() = default;
    CMsgMACSystemDoCalibrate(SYMI::CConfirmationTokenPtr token, bool postCalibrate);

    const char* getClassName() override { return "CMsgMACSystemDoCalibrate"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

    bool getPostCalibrate() const { return postCalibrate_; }
    // A new share of the token (none in a message made by class name).
    SYMI::CConfirmationTokenPtr getConfirmationToken() const { return token_; }

private:
    SYMI::CConfirmationTokenPtr token_;
    bool postCalibrate_ = false;
};

}  // namespace MACI
