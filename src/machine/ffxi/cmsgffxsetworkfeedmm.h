#pragma once
// The FFX work feed of the next stitch in mm.
#include <cstdint>
#include <string>

#include "ffxi/cmsgffxworkfeedstatechanged.h"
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
    // A stroke whose start or end lies beyond the axis's travel, as its last state gives it.
    std::string getRefusal() const override;

    float getFeedMm() const { return feedMm_; }

    // The step positions a stroke of the steps runs between, centred on step 0: 5 steps run from
    // -2 to 3, -5 steps from 2 to -3.
    struct Stroke {
        int32_t start;
        int32_t end;
    };
    static Stroke strokeOf(int32_t steps) { return {steps / -2, steps - steps / 2}; }
    // Empty when the mapping's axis travels the feed's whole stroke, else why the feed (named by
    // what) is refused, also when it is not finite.
    static std::string refusalOf(const FFXMapping& mapping, const std::string& what, float feedMm);

private:
    float feedMm_ = 0.0f;
};

}  // namespace FFXI
