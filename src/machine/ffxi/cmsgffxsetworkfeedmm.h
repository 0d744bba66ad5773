#pragma once
// The FFX work feed of the next stitch in mm.
#include <cstdint>

#include "msgi/tmessage.h"

namespace FFXI {

class CMsgFFXSetWorkFeedMm : public MSGI::TMessage<CMsgFFXSetWorkFeedMm, "CMsgFFXSetWorkFeedMm", 8> {
public:
    class CMsgFFXSetWorkFeedMmSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(float feedMm) { return sendNew(feedMm); }
    };
    class CMsgFFXSetWorkFeedMmReceiver : public Receiver {
    public:
        virtual void onMsgFFXSetWorkFeedMm(const CMsgFFXSetWorkFeedMm& message) = 0;
    };

    CMsgFFXSetWorkFeedMm() = default;
    explicit CMsgFFXSetWorkFeedMm(float feedMm) : feedMm_(feedMm) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFXSetWorkFeedMmReceiver*>(receiver)->onMsgFFXSetWorkFeedMm(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    float getFeedMm() const { return feedMm_; }

private:
    float feedMm_ = 0.0f;
};

}  // namespace FFXI
