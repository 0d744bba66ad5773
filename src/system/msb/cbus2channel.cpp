#include "msb/cbus2channel.h"

#include "msb/cmsgbus.h"
#include "msbi/cmsgptuserconfirmed.h"
#include "msbi/cmsgsrccommand.h"
#include "msbi/cmsgsrcresponse.h"

namespace MSB {

using CommandReceiver = SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandReceiver;
using CommandSender = SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandSender;
using ResponseReceiver = SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseReceiver;
using ResponseSender = SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender;
using ConfirmedReceiver = SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver;
using ConfirmedSender = SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender;

CBus2Channel::CBus2Channel(CMsgBus* bus) : bus_(bus) {
    enable(MSBI::CMsgSrcCommand::TYPE, true);
    enable(MSBI::CMsgSrcResponse::TYPE, true);
    enable(MSBI::CMsgPTUserConfirmed::TYPE, true);
    CommandReceiver::setOwnSender(static_cast<CommandSender*>(this));
    ResponseReceiver::setOwnSender(static_cast<ResponseSender*>(this));
    ConfirmedReceiver::setOwnSender(static_cast<ConfirmedSender*>(this));
    bus_->subscribeMsgHandler(this, 1);
}

CBus2Channel::~CBus2Channel() { bus_->unsubscribeMsgHandler(this); }

bool CBus2Channel::dispatchMsg(MSBI::IMsg* message) {
    message->accept(this);
    return true;
}

void CBus2Channel::onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) {
    if (message.getSender() != this) CommandSender::send(message.getCommand());
}

void CBus2Channel::onMsgSrcResponse(const MSBI::CMsgSrcResponse& message) {
    if (message.getSender() != this) ResponseSender::send(message.getResponse());
}

void CBus2Channel::onMsgPTUserConfirmed(const MSBI::CMsgPTUserConfirmed& message) {
    ConfirmedSender::send(message.getConfirmation());
}

void CBus2Channel::onMsgSRCTestCommand(const SRCI::CMsgSRCTestCommand& message) {
    auto* command = new MSBI::CMsgSrcCommand(message.getCommand());
    command->setSender(this);
    bus_->sendMsg(command);
}

void CBus2Channel::onMsgSRCTestResponse(const SRCI::CMsgSRCTestResponse& message) {
    auto* response = new MSBI::CMsgSrcResponse(message.getResponse());
    response->setSender(this);
    bus_->sendMsg(response);
}

void CBus2Channel::onMsgSRCTestUserConfirmed(const SRCI::CMsgSRCTestUserConfirmed& message) {
    auto* confirmed = new MSBI::CMsgPTUserConfirmed(message.getConfirmation());
    confirmed->setSender(this);
    bus_->sendMsg(confirmed);
}

}  // namespace MSB
