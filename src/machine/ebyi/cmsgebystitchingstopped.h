/*
 * Carries one integer stop reason from a sender to receivers. The sender's send builds a new
 * message, and accept turns its delivery into a call of the receiver's typed callback. Code that
 * missed the delivery can still fetch the message through getLastMessage.
 */
#pragma once
// Stitching stopped, with its reason. Keeps the last delivered message.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYStitchingStopped : public MSGI::TMessage<CMsgEBYStitchingStopped, "CMsgEBYStitchingStopped", 8,
                                                      MSGI::RetainsLast<MMU::CRcPtr<CMsgEBYStitchingStopped>>> {
public:
    class CMsgEBYStitchingStoppedSender : public Sender {
    public:
        using Sender::send;
        // The using-declaration above is needed because this overload would otherwise hide the
        // base class's send functions.
        uint32_t send(int32_t stopReason) { return sendNew(stopReason); }
    };
    class CMsgEBYStitchingStoppedReceiver : public Receiver {
    public:
        virtual void onMsgEBYStitchingStopped(const CMsgEBYStitchingStopped& message) = 0;
    };

    CMsgEBYStitchingStopped() = default;
    explicit CMsgEBYStitchingStopped(int32_t stopReason) : stopReason_(stopReason) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast is unchecked, so the receiver passed in must really be a
        // CMsgEBYStitchingStoppedReceiver.
        static_cast<CMsgEBYStitchingStoppedReceiver*>(receiver)->onMsgEBYStitchingStopped(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    MMU::CRcPtr<CMsgEBYStitchingStopped> getRetained() const {
        // CRcPtr takes a non-const pointer, hence the const_cast; the result refers to this same
        // object, not to a copy.
        return MMU::CRcPtr<CMsgEBYStitchingStopped>(const_cast<CMsgEBYStitchingStopped*>(this));
    }
    // The last message the channel delivered (kept alive by the reference), or none.
    static MMU::CRcPtr<CMsgEBYStitchingStopped> getLastMessage() {
        // Before the first delivery this yields a null pointer, so callers must test it before
        // use.
        return getLast().value_or(MMU::CRcPtr<CMsgEBYStitchingStopped>());
    }

    int32_t getStopReason() const { return stopReason_; }

private:
    int32_t stopReason_ = 0;
};

}  // namespace EBYI
