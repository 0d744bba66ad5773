#include "umsi/cmsgumsdrivestate.h"

#include <atomic>

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace UMSI {

TQX_MSGI_DEFINE_POOL(CMsgUMSDriveState, 32, "umsi\\defaultconfig\\cmsgumsdrivestate")

namespace {
// Written only inside the channel's delivery.
std::atomic<int32_t> gLastState{0};
}  // namespace

void CMsgUMSDriveState::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> state("State", &state_, true);
    context.addSimpleAttribute(state);
}

void CMsgUMSDriveState::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgUMSDriveStateReceiver*>(receiver)->onMsgUMSDriveState(*this);
}

bool CMsgUMSDriveState::deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) {
    gLastState.store(state_);
    return MSGI::IMessage::deliver(list, target);
}

int32_t CMsgUMSDriveState::getLastState() { return gLastState.load(); }

MSGI::IMsgChannel& CMsgUMSDriveState::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgUMSDriveState");
    return *channel;
}

MSGI::IMsgChannel* CMsgUMSDriveState::getChannel() { return &channel(); }

MSGI::IMessage* CMsgUMSDriveState::creator(bool pooled) { return create(pooled); }

void CMsgUMSDriveState::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgUMSDriveState", &CMsgUMSDriveState::creator);
}

uint32_t CMsgUMSDriveState::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgUMSDriveState::getSenderCount() { return channel().getSenderCount(); }

CMsgUMSDriveState::CMsgUMSDriveStateSender::CMsgUMSDriveStateSender() : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgUMSDriveState::CMsgUMSDriveStateSender::send(int32_t state) {
    return MSGI::IMsgSender::send(new CMsgUMSDriveState(state));
}

CMsgUMSDriveState::CMsgUMSDriveStateReceiver::CMsgUMSDriveStateReceiver() : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgUMSDriveState::channel();
}  // namespace

}  // namespace UMSI
