/*
 * Carries one length from sender to receiver: send builds a message around the value, and accept
 * hands it to the receiver's handler. The value is not checked against a range here.
 */
#pragma once
// The stitch length in micrometres the regulator is to regulate to.
#include <cstdint>

#include "msgi/tmessage.h"

namespace ASLI {

class CMsgASLSetStitchLength : public MSGI::TMessage<CMsgASLSetStitchLength, "CMsgASLSetStitchLength", 8> {
public:
    class CMsgASLSetStitchLengthSender : public Sender {
    public:
        using Sender::send;
        // The using declaration above keeps the base class's send overloads visible, which this
        // one would otherwise hide.
        uint32_t send(uint32_t stitchLength) { return sendNew(stitchLength); }
    };
    class CMsgASLSetStitchLengthReceiver : public Receiver {
    public:
        virtual void onMsgASLSetStitchLength(const CMsgASLSetStitchLength& message) = 0;
    };

    CMsgASLSetStitchLength() = default;
    // Being explicit, it keeps a bare number from turning into a message unnoticed.
    explicit CMsgASLSetStitchLength(uint32_t stitchLength) : stitchLength_(stitchLength) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgASLSetStitchLengthReceiver*>(receiver)->onMsgASLSetStitchLength(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    uint32_t getStitchLength() const { return stitchLength_; }

private:
    uint32_t stitchLength_ = 0;
};

}  // namespace ASLI
