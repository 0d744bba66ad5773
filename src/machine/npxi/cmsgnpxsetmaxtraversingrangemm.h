/*
 * Carries a traversing range and a maximum stroke in millimetres to the receiver's callback. The
 * fields are stored as given, without ordering the bounds or testing for finite values, so a
 * receiver has to check what it uses.
 */
#pragma once
// CMsgNPXSetMaxTraversingRangeMm0
#include <cstdint>

#include "msgi/tmessage.h"

namespace NPXI {

class CMsgNPXSetMaxTraversingRangeMm
    : public MSGI::TMessage<CMsgNPXSetMaxTraversingRangeMm, "CMsgNPXSetMaxTraversingRangeMm", 8> {
public:
    class CMsgNPXSetMaxTraversingRangeMmSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(float lower, float upper, float maxStroke) { return sendNew(lower, upper, maxStroke); }
    };
    class CMsgNPXSetMaxTraversingRangeMmReceiver : public Receiver {
    public:
        virtual void onMsgNPXSetMaxTraversingRangeMm(const CMsgNPXSetMaxTraversingRangeMm& message) = 0;
    };

    CMsgNPXSetMaxTraversingRangeMm() = default;
    CMsgNPXSetMaxTraversingRangeMm(float lower, float upper, float maxStroke)
        : lower_(lower), upper_(upper), maxStroke_(maxStroke) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // Requires a CMsgNPXSetMaxTraversingRangeMmReceiver; static_cast does not verify the type.
        static_cast<CMsgNPXSetMaxTraversingRangeMmReceiver*>(receiver)->onMsgNPXSetMaxTraversingRangeMm(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    void getRange(float& lower, float& upper) const {
        lower = lower_;
        upper = upper_;
    }
    float getMaxStroke() const { return maxStroke_; }

private:
    float lower_ = 0.0f;
    float upper_ = 0.0f;
    // CNPXHandler converts it to steps and derives the trigger's minimum window time from it.
    float maxStroke_ = 0.0f;
};

}  // namespace NPXI
