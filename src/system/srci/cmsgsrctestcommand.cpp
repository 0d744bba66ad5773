#include "srci/cmsgsrctestcommand.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace SRCI {

TQX_MSGI_DEFINE_POOL(CMsgSRCTestCommand, 8, "srci\\defaultconfig\\cmsgsrctestcommand")

void CMsgSRCTestCommand::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> attribute("Command", &command_, true);
    context.addSimpleAttribute(attribute);
}

void CMsgSRCTestCommand::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgSRCTestCommandReceiver*>(receiver)->onMsgSRCTestCommand(this);
}

MSGI::IMsgChannel& CMsgSRCTestCommand::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgSRCTestCommand");
    return *channel;
}

MSGI::IMsgChannel* CMsgSRCTestCommand::getChannel() { return &channel(); }

MSGI::IMessage* CMsgSRCTestCommand::creator(bool pooled) { return create(pooled); }

void CMsgSRCTestCommand::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgSRCTestCommand", &CMsgSRCTestCommand::creator);
}

CMsgSRCTestCommand::CMsgSRCTestCommandSender::CMsgSRCTestCommandSender() : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgSRCTestCommand::CMsgSRCTestCommandSender::send(int32_t command) {
    return MSGI::IMsgSender::send(new CMsgSRCTestCommand(command));
}

CMsgSRCTestCommand::CMsgSRCTestCommandReceiver::CMsgSRCTestCommandReceiver() : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgSRCTestCommand::channel();
}  // namespace

}  // namespace SRCI
