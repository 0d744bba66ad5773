#include "umsi/cmsgumsdisablestart.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace UMSI {

TQX_MSGI_DEFINE_POOL(CMsgUMSDisableStart, 8, "umsi\\defaultconfig\\cmsgumsdisablestart")

namespace {
// The requesters that currently disable the start, and the last Set handed on.
// Changed only inside the channel's delivery.
std::mutex gLock;
std::vector<const void*> gDisablers;
bool gStartDisabled = false;
}  // namespace

void CMsgUMSDisableStart::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<bool> set("Set", &set_, true);
    context.addSimpleAttribute(set);
}

void CMsgUMSDisableStart::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgUMSDisableStartReceiver*>(receiver)->onMsgUMSDisableStart(*this);
}

bool CMsgUMSDisableStart::deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) {
    bool handOn = false;
    {
        std::lock_guard<std::mutex> guard(gLock);
        auto found = std::find(gDisablers.begin(), gDisablers.end(), senderIdentity_);
        if (set_) {
            if (found == gDisablers.end()) gDisablers.push_back(senderIdentity_);
            handOn = true;
        } else if (found != gDisablers.end()) {
            gDisablers.erase(found);
            handOn = gDisablers.empty();
        }
        if (handOn) gStartDisabled = set_;
    }
    // A withheld message counts as delivered: it is no "No receiver!" case.
    return handOn ? MSGI::IMessage::deliver(list, target) : true;
}

bool CMsgUMSDisableStart::isStartDisabled() {
    std::lock_guard<std::mutex> guard(gLock);
    return gStartDisabled;
}

bool CMsgUMSDisableStart::isDisabling(const void* senderIdentity) {
    std::lock_guard<std::mutex> guard(gLock);
    return std::find(gDisablers.begin(), gDisablers.end(), senderIdentity) != gDisablers.end();
}

MSGI::IMsgChannel& CMsgUMSDisableStart::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgUMSDisableStart");
    return *channel;
}

MSGI::IMsgChannel* CMsgUMSDisableStart::getChannel() { return &channel(); }

MSGI::IMessage* CMsgUMSDisableStart::creator(bool pooled) { return create(pooled); }

void CMsgUMSDisableStart::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgUMSDisableStart", &CMsgUMSDisableStart::creator);
}

uint32_t CMsgUMSDisableStart::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgUMSDisableStart::getSenderCount() { return channel().getSenderCount(); }

CMsgUMSDisableStart::CMsgUMSDisableStartSender::CMsgUMSDisableStartSender() : MSGI::IMsgSender(&channel()) {}

CMsgUMSDisableStart::CMsgUMSDisableStartSender::~CMsgUMSDisableStartSender() {
    // Its disable would otherwise outlive it and keep the start disabled for good.
    if (isDisabling(this)) send(false);
}

uint32_t CMsgUMSDisableStart::CMsgUMSDisableStartSender::send(bool set) {
    return MSGI::IMsgSender::send(new CMsgUMSDisableStart(set, this));
}

CMsgUMSDisableStart::CMsgUMSDisableStartReceiver::CMsgUMSDisableStartReceiver() : MSGI::IMsgReceiver(&channel()) {}

namespace {
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgUMSDisableStart::channel();
}  // namespace

}  // namespace UMSI
