#include "adx/ccommandproxy.h"

#include "adx/cadxinputstream.h"
#include "adx/cmessage.h"
#include "adx/cproxycommand.h"
#include "fatal/assertionfailed.h"

namespace ADX {

CCommandProxy::CCommandProxy(IDataReceivedCB* dataReceived, CADXMsgBusClient& busClient,
                             SPDI::ISerialProtokollMGR* protocol)
    : input_(new CADXInputStream(dataReceived, protocol)),
      stream_(input_),
      factory_(std::make_unique<CCommandFactory>(busClient)) {}

CCommandProxy::~CCommandProxy() = default;

CCmdBase* CCommandProxy::readCommand() {
    if (!input_->readNextMessage()) return nullptr;
    CCmdBase* command = factory_->createCommand(stream_, input_->getMessageSize());
    if (command != nullptr) command->setRecord(input_->getRecord());
    return command;
}

void CCommandProxy::setFactory(std::unique_ptr<CCommandFactory> factory) {
    TQX_CHECK(factory != nullptr);
    factory_ = std::move(factory);
}

void CCommandProxy::enableDataReceived() { input_->enableDataReceived(); }

void CCommandProxy::writeFrameStart(uint32_t length) {
    std::string start(reinterpret_cast<const char*>(CADXInputStream::kMarker), 4);
    CMessage::appendUInt32(start, length);
    input_->writeString(start, false);
}

void CCommandProxy::sendNotification(CProxyCommand& notification) {
    std::string body;
    notification.buildRecord(body);
    writeFrameStart(static_cast<uint32_t>(body.size()));
    input_->writeString(body, true);
}

void CCommandProxy::sendResponse(const std::string& body) {
    writeFrameStart(static_cast<uint32_t>(body.size()));
    input_->writeString(body, true);
}

void CCommandProxy::sendDataResponse(uint32_t length, const std::string& head, CCmdBase& command) {
    writeFrameStart(length);
    input_->writeString(head, false);
    input_->writeResponseData(&command, true);
}

}  // namespace ADX
