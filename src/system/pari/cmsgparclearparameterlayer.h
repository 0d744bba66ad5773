/*
 * Defines a small message that carries just a layer number, with a sender that builds it and a
 * receiver interface that handles it. Unlike the parameter messages, it has no key, so it is not
 * addressed to a parameter id.
 */
#pragma once
// A request to every parameter owner to clear one value layer: 1 USER or 2 TEMP.
#include <cstdint>

#include "msgi/tmessage.h"

namespace PARI {

class CMsgPARClearParameterLayer : public MSGI::TMessage<CMsgPARClearParameterLayer, "CMsgPARClearParameterLayer", 8> {
public:
    class CMsgPARClearParameterLayerSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t layer) { return sendNew(layer); }
    };
    class CMsgPARClearParameterLayerReceiver : public Receiver {
    public:
        virtual void onMsgPARClearParameterLayer(const CMsgPARClearParameterLayer& message) = 0;
    };

    CMsgPARClearParameterLayer() = default;
    explicit CMsgPARClearParameterLayer(int32_t layer) : layer_(layer) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast relies on receivers of this message deriving from the class above.
        static_cast<CMsgPARClearParameterLayerReceiver*>(receiver)->onMsgPARClearParameterLayer(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getLayer() const { return layer_; }

private:
    // The initial 0 names neither layer.
    int32_t layer_ = 0;
};

}  // namespace PARI
