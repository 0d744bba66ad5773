/*
 * Reports how far the embroidery has got and keeps the latest report. The sender's four values
 * become a message without setters, which accept passes to a receiver's callback and
 * getLastMessage returns to code that asks later. Because a counted reference is handed out, a
 * caller can go on reading one consistent set of values while newer reports arrive.
 */
#pragma once
// Embroidery progress: the current stitch and layer, the remaining minutes of the
// layer and of the design. Keeps the last delivered message.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYStitchingStatus : public MSGI::TMessage<CMsgEBYStitchingStatus, "CMsgEBYStitchingStatus", 100,
                                                     MSGI::RetainsLast<MMU::CRcPtr<CMsgEBYStitchingStatus>>> {
public:
    class CMsgEBYStitchingStatusSender : public Sender {
    public:
        using Sender::send;
        // Indexes come first and are unsigned, times follow and are signed; the types convert
        // silently, so the order has to be right.
        uint32_t send(uint32_t stitchIndex, uint32_t layerIndex, int32_t layerTime, int32_t totalTime) {
            return sendNew(stitchIndex, layerIndex, layerTime, totalTime);
        }
    };
    class CMsgEBYStitchingStatusReceiver : public Receiver {
    public:
        virtual void onMsgEBYStitchingStatus(const CMsgEBYStitchingStatus& message) = 0;
    };

    CMsgEBYStitchingStatus() = default;
    CMsgEBYStitchingStatus(uint32_t stitchIndex, uint32_t layerIndex, int32_t layerTime, int32_t totalTime)
        : stitchIndex_(stitchIndex), layerIndex_(layerIndex), layerTime_(layerTime), totalTime_(totalTime) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYStitchingStatusReceiver*>(receiver)->onMsgEBYStitchingStatus(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    MMU::CRcPtr<CMsgEBYStitchingStatus> getRetained() const {
        // The cast drops const so that the counted pointer can refer to this message; the values
        // stay unchanged.
        return MMU::CRcPtr<CMsgEBYStitchingStatus>(const_cast<CMsgEBYStitchingStatus*>(this));
    }
    // The last message the channel delivered (kept alive by the reference), or none.
    static MMU::CRcPtr<CMsgEBYStitchingStatus> getLastMessage() {
        return getLast().value_or(MMU::CRcPtr<CMsgEBYStitchingStatus>());
    }

    uint32_t getStitchIndex() const { return stitchIndex_; }
    uint32_t getLayerIndex() const { return layerIndex_; }
    int32_t getLayerTime() const { return layerTime_; }
    int32_t getTotalTime() const { return totalTime_; }

private:
    uint32_t stitchIndex_ = 0;
    uint32_t layerIndex_ = 0;
    int32_t layerTime_ = 0;
    int32_t totalTime_ = 0;
};

}  // namespace EBYI
