#include "pari/cmsgparresetparametertofactory.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PARI {

TQX_MSGI_DEFINE_POOL(CMsgPARResetParameterToFactory, 8, "pari\\defaultconfig\\cmsgparresetparametertofactory")

CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactory() = default;

CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactory(int32_t appScope) : appScope_(appScope) {}

void CMsgPARResetParameterToFactory::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> attribute("AppScope", &appScope_, true);
    context.addSimpleAttribute(attribute);
}

void CMsgPARResetParameterToFactory::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgPARResetParameterToFactoryReceiver*>(receiver)->onMsgPARResetParameterToFactory(this);
}

MSGI::IMsgChannel& CMsgPARResetParameterToFactory::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgPARResetParameterToFactory");
    return *channel;
}

MSGI::IMsgChannel* CMsgPARResetParameterToFactory::getChannel() { return &channel(); }

MSGI::IMessage* CMsgPARResetParameterToFactory::creator(bool pooled) { return create(pooled); }

void CMsgPARResetParameterToFactory::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgPARResetParameterToFactory",
                                                  &CMsgPARResetParameterToFactory::creator);
}

uint32_t CMsgPARResetParameterToFactory::getReceiverCount() { return channel().getReceiverCount(); }

CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactorySender::CMsgPARResetParameterToFactorySender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactorySender::send(int32_t appScope) {
    return MSGI::IMsgSender::send(new CMsgPARResetParameterToFactory(appScope));
}

CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver::CMsgPARResetParameterToFactoryReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

}  // namespace PARI
