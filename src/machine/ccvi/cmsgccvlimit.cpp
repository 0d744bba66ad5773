#include "ccvi/cmsgccvlimit.h"

#include "ccvi/conditionitems.h"
#include "ccvi/ccvitrace.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/csimpleoptionalattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace CCVI {

TQX_MSGI_DEFINE_POOL(CMsgCCVLimit, 8, "ccvi\\defaultconfig\\cmsgccvlimit")

CMsgCCVLimit::CMsgCCVLimit(const std::string& name, double value, bool set, bool max)
    : name_(name), value_(value), set_(set), max_(max) {}

void CMsgCCVLimit::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> nameAttribute("Name", &name_, true);
    context.addSimpleAttribute(nameAttribute);
    SERI::CSimpleAttribute<double> valueAttribute("Value", &value_, true);
    context.addSimpleAttribute(valueAttribute);
    SERI::CSimpleAttribute<bool> setAttribute("Set", &set_, true);
    context.addSimpleAttribute(setAttribute);
    SERI::CSimpleAttribute<bool> maxAttribute("Max", &max_, true);
    context.addSimpleAttribute(maxAttribute);
}

void CMsgCCVLimit::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgCCVLimitReceiver*>(receiver)->onMsgCCVLimit(this);
}

MSGI::IMsgChannel& CMsgCCVLimit::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgCCVLimit");
    return *channel;
}

MSGI::IMsgChannel* CMsgCCVLimit::getChannel() { return &channel(); }

MSGI::IMessage* CMsgCCVLimit::creator(bool pooled) { return create(pooled); }

void CMsgCCVLimit::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgCCVLimit", &CMsgCCVLimit::creator);
}

uint32_t CMsgCCVLimit::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgCCVLimit::getSenderCount() { return channel().getSenderCount(); }

CMsgCCVLimit::CMsgCCVLimitSender::CMsgCCVLimitSender() : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgCCVLimit::CMsgCCVLimitSender::send(const std::string& name, double value, bool set, bool max) {
    return MSGI::IMsgSender::send(new CMsgCCVLimit(name, value, set, max));
}

CMsgCCVLimit::CMsgCCVLimitReceiver::CMsgCCVLimitReceiver() : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgCCVLimit::channel();
}  // namespace

}  // namespace CCVI
