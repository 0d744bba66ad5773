#pragma once
// The stitch lengths the regulator can regulate (micrometres) and the foot's
// sensor resolution. Nobody subscribes: the channel keeps the last range for
// getLastMessage, also when no receiver exists.
#include <cstdint>
#include <optional>

#include "msgi/tmessage.h"

namespace ASLI {

struct CStitchLengthRange {
    uint32_t stitchLengthMin = 0;
    uint32_t stitchLengthMax = 0;
    float stitchLengthResolution = 0.0f;
};

class CMsgASLRange : public MSGI::TMessage<CMsgASLRange, "CMsgASLRange", 8, MSGI::RetainsLast<CStitchLengthRange>> {
public:
    class CMsgASLRangeSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(uint32_t stitchLengthMin, uint32_t stitchLengthMax, float resolution) {
            return sendNew(stitchLengthMin, stitchLengthMax, resolution);
        }
    };
    class CMsgASLRangeReceiver : public Receiver {
    public:
        virtual void onMsgASLRange(const CMsgASLRange& message) = 0;
    };

    CMsgASLRange() = default;
    CMsgASLRange(uint32_t stitchLengthMin, uint32_t stitchLengthMax, float resolution)
        : range_{stitchLengthMin, stitchLengthMax, resolution} {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgASLRangeReceiver*>(receiver)->onMsgASLRange(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    CStitchLengthRange getRetained() const { return range_; }

    uint32_t getStitchLengthMin() const { return range_.stitchLengthMin; }
    uint32_t getStitchLengthMax() const { return range_.stitchLengthMax; }
    float getStitchLengthResolution() const { return range_.stitchLengthResolution; }

    // The fields of the last range delivered; none before the first. Any thread.
    static std::optional<CStitchLengthRange> getLastMessage() { return getLast(); }

private:
    CStitchLengthRange range_;
};

}  // namespace ASLI
