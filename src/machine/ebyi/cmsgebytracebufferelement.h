/*
 * Signals without data that a trace line is due: send creates an empty message, and accept turns
 * its delivery into a call of the receiver's typed callback.
 */
#pragma once
// Writes the current drive-speed item as one line of the speed trace.
#include <cstdint>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYTraceBufferElement : public MSGI::TMessage<CMsgEBYTraceBufferElement, "CMsgEBYTraceBufferElement", 8> {
public:
    class CMsgEBYTraceBufferElementSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgEBYTraceBufferElementReceiver : public Receiver {
    public:
        virtual void onMsgEBYTraceBufferElement(const CMsgEBYTraceBufferElement& message) = 0;
    };

    CMsgEBYTraceBufferElement() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        // No runtime check backs this cast; the receiver must be of this message's own receiver
        // type.
        static_cast<CMsgEBYTraceBufferElementReceiver*>(receiver)->onMsgEBYTraceBufferElement(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace EBYI
