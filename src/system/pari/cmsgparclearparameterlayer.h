#pragma once
// A request to every parameter owner to clear one value layer: 1 USER or 2 TEMP.
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace PARI {

class CMsgPARClearParameterLayer : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgPARClearParameterLayer)
public:
    class CMsgPARClearParameterLayerSender : public MSGI::IMsgSender {
    public:
        CMsgPARClearParameterLayerSender();
        uint32_t send(int32_t layer);
    };

    class CMsgPARClearParameterLayerReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgPARClearParameterLayerReceiver();
        virtual void onMsgPARClearParameterLayer(CMsgPARClearParameterLayer* message) = 0;
    };

    CMsgPARClearParameterLayer();
    explicit CMsgPARClearParameterLayer(int32_t layer);

    const char* getClassName() override { return "CMsgPARClearParameterLayer"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;
    int32_t getLayer() const { return layer_; }

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();

private:
    int32_t layer_ = 0;
};

}  // namespace PARI
