#pragma once
// The machine controller is in its calibrate (post-calibrate) phase; the phase ends when the last share of the token
// goes.
#include <cstdint>

#include "msgi/tmessage.h"
#include "symi/cconfirmationtoken.h"

namespace MACI {

class CMsgMACSystemDoCalibrate : public MSGI::TMessage<CMsgMACSystemDoCalibrate, "CMsgMACSystemDoCalibrate", 8> {
public:
    class CMsgMACSystemDoCalibrateSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(SYMI::CConfirmationTokenPtr token, bool postCalibrate) { return sendNew(token, postCalibrate); }
    };
    class CMsgMACSystemDoCalibrateReceiver : public Receiver {
    public:
        virtual void onMsgMACSystemDoCalibrate(const CMsgMACSystemDoCalibrate& message) = 0;
    };

    CMsgMACSystemDoCalibrate() = default;
    CMsgMACSystemDoCalibrate(SYMI::CConfirmationTokenPtr token, bool postCalibrate)
        : token_(token), postCalibrate_(postCalibrate) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgMACSystemDoCalibrateReceiver*>(receiver)->onMsgMACSystemDoCalibrate(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    bool getPostCalibrate() const { return postCalibrate_; }
    // A new share of the token (none in a message made by class name).
    SYMI::CConfirmationTokenPtr getConfirmationToken() const { return token_; }

private:
    SYMI::CConfirmationTokenPtr token_;
    bool postCalibrate_ = false;
};

}  // namespace MACI
