#include "msgi/cmsgvalue.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace MSGI {

TQX_MSGI_DEFINE_POOL(CMsgValue, 8, "msgi\\defaultconfig\\cmsgvalue")

CMsgValue::CMsgValue() = default;

CMsgValue::CMsgValue(const std::string& name, double value) : value_(value), name_(name) {}

void CMsgValue::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> name("Name", &name_, true);
    context.addSimpleAttribute(name);
    SERI::CSimpleAttribute<double> value("Value", &value_, true);
    context.addSimpleAttribute(value);
}

void CMsgValue::accept(IMsgReceiver* receiver) { static_cast<CMsgValueReceiver*>(receiver)->onMsgValue(this); }

IMsgChannel& CMsgValue::channel() {
    static IMsgChannel* channel = new IMsgChannel("CMsgValue");
    return *channel;
}

IMsgChannel* CMsgValue::getChannel() { return &channel(); }

IMessage* CMsgValue::creator(bool pooled) { return create(pooled); }

void CMsgValue::registerCreator() { IMsgFactory::instance().registerCreator("CMsgValue", &CMsgValue::creator); }

uint32_t CMsgValue::getReceiverCount() { return channel().getReceiverCount(); }

uint32_t CMsgValue::getSenderCount() { return channel().getSenderCount(); }

CMsgValue::CMsgValueSender::CMsgValueSender() : IMsgSender(&channel()) {}

uint32_t CMsgValue::CMsgValueSender::send(const std::string& name, double value) {
    return IMsgSender::send(new CMsgValue(name, value));
}

CMsgValue::CMsgValueReceiver::CMsgValueReceiver() : IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] IMsgChannel& gChannel = CMsgValue::channel();
}  // namespace

}  // namespace MSGI
