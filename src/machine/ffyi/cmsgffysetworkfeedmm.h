#pragma once
// The FFY work feed of the next stitch in mm.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace FFYI {

class CMsgFFYSetWorkFeedMm : public MSGI::TMessage<CMsgFFYSetWorkFeedMm, "CMsgFFYSetWorkFeedMm", 8> {
public:
    class CMsgFFYSetWorkFeedMmSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(float feedMm) { return sendNew(feedMm); }
    };
    class CMsgFFYSetWorkFeedMmReceiver : public Receiver {
    public:
        virtual void onMsgFFYSetWorkFeedMm(const CMsgFFYSetWorkFeedMm& message) = 0;
    };

    CMsgFFYSetWorkFeedMm() = default;
    explicit CMsgFFYSetWorkFeedMm(float feedMm) : feedMm_(feedMm) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFYSetWorkFeedMmReceiver*>(receiver)->onMsgFFYSetWorkFeedMm(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // A position beyond the axis's travel, as its last state gives it.
    std::string getRefusal() const override;

    float getFeedMm() const { return feedMm_; }

private:
    float feedMm_ = 0.0f;
};

}  // namespace FFYI
