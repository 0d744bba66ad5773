/*
 * Carries a stitch number from the nested sender to the nested receiver. Since the number is a
 * described attribute, the message can also be made by name, starting from the default
 * constructor.
 */
#pragma once
// Asks the sewing user interface to select the stitch with a number.
#include <cstdint>

#include "msgi/tmessage.h"

namespace SWCI {

class CMsgSWCSelectPattern : public MSGI::TMessage<CMsgSWCSelectPattern, "CMsgSWCSelectPattern", 8> {
public:
    class CMsgSWCSelectPatternSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t nr) { return sendNew(nr); }
    };
    class CMsgSWCSelectPatternReceiver : public Receiver {
    public:
        virtual void onMsgSWCSelectPattern(const CMsgSWCSelectPattern& message) = 0;
    };

    CMsgSWCSelectPattern() = default;
    explicit CMsgSWCSelectPattern(int32_t nr) : nr_(nr) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // Unchecked cast: the receiver must be of this message's own receiver type.
        static_cast<CMsgSWCSelectPatternReceiver*>(receiver)->onMsgSWCSelectPattern(*this);
    }
    // "Nr" (long).
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getNr() const { return nr_; }

private:
    // Stays 0 until the attribute is read into a message made by name.
    int32_t nr_ = 0;
};

}  // namespace SWCI
