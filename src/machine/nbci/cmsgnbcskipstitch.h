/*
 * Carries three flags about neighbouring stitches together, so a receiver gets them as one
 * consistent set. accept leads each message to the receiver's typed handler, and no last value is
 * kept.
 */
#pragma once
// Whether the current, the next and the last stitch are skipped (needle bar declutched).
#include <cstdint>

#include "msgi/tmessage.h"

namespace NBCI {

class CMsgNBCSkipStitch : public MSGI::TMessage<CMsgNBCSkipStitch, "CMsgNBCSkipStitch", 8> {
public:
    class CMsgNBCSkipStitchSender : public Sender {
    public:
        using Sender::send;
        // All three are bools, so the compiler does not notice swapped arguments: the order is
        // actual, next, last.
        uint32_t send(bool actual, bool next, bool last) { return sendNew(actual, next, last); }
    };
    class CMsgNBCSkipStitchReceiver : public Receiver {
    public:
        virtual void onMsgNBCSkipStitch(const CMsgNBCSkipStitch& message) = 0;
    };

    CMsgNBCSkipStitch() = default;
    // The initialisers follow the order of the members, where last_ stands before next_, and not
    // the order of the parameters.
    CMsgNBCSkipStitch(bool actual, bool next, bool last) : actual_(actual), last_(last), next_(next) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgNBCSkipStitchReceiver*>(receiver)->onMsgNBCSkipStitch(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    bool isActual() const { return actual_; }
    bool isNext() const { return next_; }
    bool isLast() const { return last_; }

private:
    bool actual_ = false;
    bool last_ = false;
    bool next_ = false;
};

}  // namespace NBCI
