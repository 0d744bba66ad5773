#include "maci/cmsgmacsystemmodechanged.h"

#include <mutex>

#include "maci/modetrace.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace MACI {

TQX_MSGI_DEFINE_POOL(CMsgMACSystemModeChanged, 8, "maci\\defaultconfig\\cmsgmacsystemmodechanged")

CMsgMACSystemModeChanged::CMsgMACSystemModeChanged(int32_t runMode, int32_t subMode)
    : runMode_(runMode), subMode_(subMode) {}

void CMsgMACSystemModeChanged::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> runModeAttribute("RunMode", &runMode_, true);
    context.addSimpleAttribute(runModeAttribute);
    SERI::CSimpleAttribute<int32_t> subModeAttribute("SubMode", &subMode_, true);
    context.addSimpleAttribute(subModeAttribute);
}

void CMsgMACSystemModeChanged::traceSend(TCSI::CTraceSource& source) {
    traceModeMessage(source, this, getRunMode(), getSubMode());
}

void CMsgMACSystemModeChanged::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgMACSystemModeChangedReceiver*>(receiver)->onMsgMACSystemModeChanged(this);
}

MSGI::IMsgChannel& CMsgMACSystemModeChanged::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgMACSystemModeChanged");
    return *channel;
}

MSGI::IMsgChannel* CMsgMACSystemModeChanged::getChannel() { return &channel(); }

MSGI::IMessage* CMsgMACSystemModeChanged::creator(bool pooled) { return create(pooled); }

void CMsgMACSystemModeChanged::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgMACSystemModeChanged", &CMsgMACSystemModeChanged::creator);
}

uint32_t CMsgMACSystemModeChanged::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgMACSystemModeChanged::getSenderCount() { return channel().getSenderCount(); }

CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender::CMsgMACSystemModeChangedSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender::send(int32_t runMode, int32_t subMode) {
    return MSGI::IMsgSender::send(new CMsgMACSystemModeChanged(runMode, subMode));
}

CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver::CMsgMACSystemModeChangedReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
std::mutex gModeLock;
int32_t gCurrentRunMode = 9;    // LAST_RUNMODE
int32_t gCurrentSubMode = 163;  // LAST_SUBMODE
}  // namespace

bool CMsgMACSystemModeChanged::deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) {
    {
        std::lock_guard<std::mutex> guard(gModeLock);
        gCurrentRunMode = runMode_;
        gCurrentSubMode = subMode_;
    }
    return MSGI::IMessage::deliver(list, target);
}

void CMsgMACSystemModeChanged::getCurrentSystemMode(int32_t& runMode, int32_t& subMode) {
    std::lock_guard<std::mutex> guard(gModeLock);
    runMode = gCurrentRunMode;
    subMode = gCurrentSubMode;
}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgMACSystemModeChanged::channel();
}  // namespace

}  // namespace MACI
