#pragma once
// The upper feed Y work feed of the next stitch in mm; the class keeps the last delivered one.
#include <cstdint>

#include "msgi/tmessage.h"

namespace UFYI {

class CMsgUFYSetWorkFeedMm
    : public MSGI::TMessage<CMsgUFYSetWorkFeedMm, "CMsgUFYSetWorkFeedMm", 32, MSGI::RetainsLast<float>> {
public:
    class CMsgUFYSetWorkFeedMmSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(float feedMm) { return sendNew(feedMm); }
    };
    class CMsgUFYSetWorkFeedMmReceiver : public Receiver {
    public:
        virtual void onMsgUFYSetWorkFeedMm(const CMsgUFYSetWorkFeedMm& message) = 0;
    };

    CMsgUFYSetWorkFeedMm() = default;
    explicit CMsgUFYSetWorkFeedMm(float feedMm) : feedMm_(feedMm) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUFYSetWorkFeedMmReceiver*>(receiver)->onMsgUFYSetWorkFeedMm(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    float getFeedMm() const { return feedMm_; }
    float getRetained() const { return feedMm_; }
    // The last delivered feed; 0.0 before the first.
    static float getCurrentFeedMm() { return getLast().value_or(0.0f); }

private:
    float feedMm_ = 0.0f;
};

}  // namespace UFYI
