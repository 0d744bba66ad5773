/*
 * Carries two range bounds and a largest stroke, in mm, from a sender to the receiver's typed
 * method. CFFXHandler derives from the stroke how long its free and work windows must at least
 * last.
 */
#pragma once
// The largest coming stroke of the FFX axis in mm and the range the strokes use.
#include <cstdint>

#include "msgi/tmessage.h"

namespace FFXI {

class CMsgFFXSetMaxTraversingRangeMm
    : public MSGI::TMessage<CMsgFFXSetMaxTraversingRangeMm, "CMsgFFXSetMaxTraversingRangeMm", 8> {
public:
    class CMsgFFXSetMaxTraversingRangeMmSender : public Sender {
    public:
        using Sender::send;
        // Three floats in a row: the compiler does not notice swapped arguments, so keep the order
        // lower, upper, stroke.
        uint32_t send(float lower, float upper, float maxStroke) { return sendNew(lower, upper, maxStroke); }
    };
    class CMsgFFXSetMaxTraversingRangeMmReceiver : public Receiver {
    public:
        virtual void onMsgFFXSetMaxTraversingRangeMm(const CMsgFFXSetMaxTraversingRangeMm& message) = 0;
    };

    CMsgFFXSetMaxTraversingRangeMm() = default;
    CMsgFFXSetMaxTraversingRangeMm(float lower, float upper, float maxStroke)
        : lower_(lower), upper_(upper), maxStroke_(maxStroke) {}

    // The cast is unchecked: the receiver must be a CMsgFFXSetMaxTraversingRangeMmReceiver.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFXSetMaxTraversingRangeMmReceiver*>(receiver)->onMsgFFXSetMaxTraversingRangeMm(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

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

}  // namespace FFXI
