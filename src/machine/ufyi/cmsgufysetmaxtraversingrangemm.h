#pragma once
// The range and the largest stroke that coming stitches use on the upper feed
// Y axis. The class keeps the bounds of the last delivered message; the two
// "Current..." attributes stream those class-wide bounds, not the message's.
#include <cstdint>
#include <utility>

#include "msgi/tmessage.h"

namespace UFYI {

class CMsgUFYSetMaxTraversingRangeMm
    : public MSGI::TMessage<CMsgUFYSetMaxTraversingRangeMm, "CMsgUFYSetMaxTraversingRangeMm", 8> {
public:
    class CMsgUFYSetMaxTraversingRangeMmSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(float lower, float upper, float maxStroke) { return sendNew(lower, upper, maxStroke); }
    };
    class CMsgUFYSetMaxTraversingRangeMmReceiver : public Receiver {
    public:
        virtual void onMsgUFYSetMaxTraversingRangeMm(const CMsgUFYSetMaxTraversingRangeMm& message) = 0;
    };

    CMsgUFYSetMaxTraversingRangeMm() = default;
    CMsgUFYSetMaxTraversingRangeMm(float lower, float upper, float maxStroke)
        : lower_(lower), upper_(upper), maxStroke_(maxStroke) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUFYSetMaxTraversingRangeMmReceiver*>(receiver)->onMsgUFYSetMaxTraversingRangeMm(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Inside the delivery: the bounds become the class-wide ones.
    MSGI::Admission admit();

    void getBounds(float& lower, float& upper) const {
        lower = lower_;
        upper = upper_;
    }
    float getMaxStroke() const { return maxStroke_; }

    // The bounds of the last delivered message; 0.0 and 0.0 before the first.
    static void getCurrentBounds(float& lower, float& upper);
    // Tests only.
    static void resetCurrentForTest();

private:
    float lower_ = 0.0f;
    float upper_ = 0.0f;
    float maxStroke_ = 0.0f;
};

}  // namespace UFYI
