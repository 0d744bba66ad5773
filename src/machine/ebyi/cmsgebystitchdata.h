/*
 * Passes a whole stitch list by counted reference instead of copying it. The list lives at least
 * as long as the message refers to it, and sender and receivers share the same object, so a change
 * by one is seen by the others.
 */
#pragma once
// The stitch list of the design to embroider (a counted reference, no attribute).
#include <cstdint>

#include "ebyi/cebystitches.h"
#include "mmu/crcptr.h"
#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYStitchData : public MSGI::TMessage<CMsgEBYStitchData, "CMsgEBYStitchData", 8> {
public:
    class CMsgEBYStitchDataSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const MMU::CRcPtr<CEbyStitches>& stitches) { return sendNew(stitches); }
    };
    class CMsgEBYStitchDataReceiver : public Receiver {
    public:
        virtual void onMsgEBYStitchData(const CMsgEBYStitchData& message) = 0;
    };

    CMsgEBYStitchData() = default;
    explicit CMsgEBYStitchData(const MMU::CRcPtr<CEbyStitches>& stitches) : stitches_(stitches) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYStitchDataReceiver*>(receiver)->onMsgEBYStitchData(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    // Empty for a default-constructed message, so check it before use.
    MMU::CRcPtr<CEbyStitches> getStitches() const { return stitches_; }

private:
    MMU::CRcPtr<CEbyStitches> stitches_;
};

}  // namespace EBYI
