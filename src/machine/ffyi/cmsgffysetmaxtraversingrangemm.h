/*
 * Carries three mm values that belong together from a sender to the receivers. They travel in one
 * message, so a receiver gets the range and the stroke limit at the same moment.
 */
#pragma once
// The largest coming stroke of the FFY axis in mm and the range the strokes use.
#include <cstdint>

#include "msgi/tmessage.h"

namespace FFYI {

class CMsgFFYSetMaxTraversingRangeMm
    : public MSGI::TMessage<CMsgFFYSetMaxTraversingRangeMm, "CMsgFFYSetMaxTraversingRangeMm", 8> {
public:
    class CMsgFFYSetMaxTraversingRangeMmSender : public Sender {
    public:
        using Sender::send;
        // All three arguments are floats, so the compiler does not notice a wrong order: lower
        // bound, upper bound, then stroke.
        uint32_t send(float lower, float upper, float maxStroke) { return sendNew(lower, upper, maxStroke); }
    };
    class CMsgFFYSetMaxTraversingRangeMmReceiver : public Receiver {
    public:
        virtual void onMsgFFYSetMaxTraversingRangeMm(const CMsgFFYSetMaxTraversingRangeMm& message) = 0;
    };

    CMsgFFYSetMaxTraversingRangeMm() = default;
    // The values are stored as given, without sorting the bounds or relating them to the stroke.
    CMsgFFYSetMaxTraversingRangeMm(float lower, float upper, float maxStroke)
        : lower_(lower), upper_(upper), maxStroke_(maxStroke) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFYSetMaxTraversingRangeMmReceiver*>(receiver)->onMsgFFYSetMaxTraversingRangeMm(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    // Overwrites both arguments; a message built by default gives 0 for each.
    void getBounds(float& lower, float& upper) const {
        lower = lower_;
        upper = upper_;
    }
    float getMaxStroke() const { return maxStroke_; }

private:
    float lower_ = 0.0f;
    float upper_ = 0.0f;
    float maxStroke_ = 0.0f;
};

}  // namespace FFYI
