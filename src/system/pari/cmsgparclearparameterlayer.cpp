#include "pari/cmsgparclearparameterlayer.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PARI {

TQX_MSGI_DEFINE_POOL(CMsgPARClearParameterLayer, 8, "pari\\defaultconfig\\cmsgparclearparameterlayer")

CMsgPARClearParameterLayer::CMsgPARClearParameterLayer() = default;

CMsgPARClearParameterLayer::CMsgPARClearParameterLayer(int32_t layer) : layer_(layer) {}

void CMsgPARClearParameterLayer::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> attribute("Layer", &layer_, true);
    context.addSimpleAttribute(attribute);
}

void CMsgPARClearParameterLayer::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgPARClearParameterLayerReceiver*>(receiver)->onMsgPARClearParameterLayer(this);
}

MSGI::IMsgChannel& CMsgPARClearParameterLayer::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgPARClearParameterLayer");
    return *channel;
}

MSGI::IMsgChannel* CMsgPARClearParameterLayer::getChannel() { return &channel(); }

MSGI::IMessage* CMsgPARClearParameterLayer::creator(bool pooled) { return create(pooled); }

void CMsgPARClearParameterLayer::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgPARClearParameterLayer", &CMsgPARClearParameterLayer::creator);
}

uint32_t CMsgPARClearParameterLayer::getReceiverCount() { return channel().getReceiverCount(); }

CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender::CMsgPARClearParameterLayerSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgPARClearParameterLayer::CMsgPARClearParameterLayerSender::send(int32_t layer) {
    return MSGI::IMsgSender::send(new CMsgPARClearParameterLayer(layer));
}

CMsgPARClearParameterLayer::CMsgPARClearParameterLayerReceiver::CMsgPARClearParameterLayerReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

}  // namespace PARI
