#include "adx/cservice.h"

#include <string>

#include "adx/adxevents.h"
#include "adx/adxlimits.h"
#include "adx/adxtrace.h"
#include "adx/cadxmsgbusclient.h"
#include "adx/cadxoutputstreamcounter.h"
#include "adx/ccmdbase.h"
#include "adx/ccmdhostacknowledge.h"
#include "adx/ccommandproxy.h"
#include "adx/cmachinemode.h"
#include "adx/cmachinestate.h"
#include "adx/cparameterdata.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/crwparamset.h"
#include "symi/isubsystemmgr.h"

namespace ADX {

namespace {
constexpr const char* kFile = "adx\\defaultconfig\\cservice";
}

CService::CService(CADXMsgBusClient& busClient, OMThread* thread, SPDI::ISerialProtokollMGR* protocol)
    : OMReactive(thread), pendingParameters_(std::make_unique<PARI::CRwParamSet>()), busClient_(busClient) {
    using C = CService;
    auto constructed = chart_.leaf("Constructed").entry([](C&) { trace(TCSI::TL_INFO, "Enter state <Constructed>"); });
    auto running = chart_.orState("Running").entry([](C&) {
        trace(TCSI::TL_INFO, "Enter state <Running>");
        trace(TCSI::TL_INFO, "Default Transition to <Online>");
    });
    auto online = chart_.orState("Online", running).entry([](C&) {
        trace(TCSI::TL_INFO, "Default Transition to <AcceptCommand>");
    });
    auto accept = chart_.leaf("AcceptCommand", online).entry(&C::enterAcceptCommand);
    auto fetch = chart_.leaf("FetchCommand", online).entry(&C::enterFetchCommand);
    auto process = chart_.leaf("ProcessCommand", online).entry(&C::enterProcessCommand).timeout(kCommandLimitMs);
    auto sendReply = chart_.leaf("SendReply", online).entry(&C::enterSendReply);
    auto timeOutError = chart_.leaf("TimeOutError", online).entry(&C::enterTimeOutError);
    auto createNotification =
        chart_.leaf("CreateNotificationCommand", online).entry(&C::enterCreateNotificationCommand);
    auto sendNotification =
        chart_.leaf("SendNotification", online).entry(&C::enterSendNotification).timeout(kAcknowledgeMs);
    auto checkResponse = chart_.leaf("CheckResponse", online).entry(&C::enterCheckResponse);
    auto responseTimeout = chart_.leaf("ResponseTimeout", online).entry([](C& s) {
        trace(TCSI::TL_WARNING, "Timeout receiving ACK.");
        s.sendOwn(new evADXCommError());
    });
    auto offline = chart_.leaf("Offline", running)
                       .entry([](C&) { trace(TCSI::TL_INFO, "PC connection went offline. Retry in 2 seconds."); })
                       .timeout(kOfflineMs);
    auto invalidCommand = chart_.leaf("InvalidCommand", running).entry([](C& s) {
        trace(TCSI::TL_WARNING, "Invalid command received and ignored.");
        s.sendOwn(new evADXErrorRecovered());
    });
    auto earlyCommand = chart_.leaf("EarlyCommand", running).entry(&C::enterEarlyCommand);
    auto commandTimeout = chart_.leaf("CommandTimeout", running).entry([](C& s) {
        trace(TCSI::TL_WARNING, "Command time-out - recovering.");
        s.sendOwn(new evADXErrorRecovered());
    });
    auto executionError = chart_.leaf("CommandExecutionError", running).entry(&C::enterCommandExecutionError);

    chart_.on<evADXStart>(constructed).to(running);
    chart_.on<evADXErrorRecovered>(running).to(running);

    chart_.on<evADXCommandDone>(online)
        .guard([](C& s, evADXCommandDone& e) { return s.holds(e.serial); })
        .to(executionError);
    chart_.on<evADXCommandDone>(online).action([](C&, evADXCommandDone& e) {
        trace(TCSI::TL_WARNING, "Done of a command no longer held ignored: " + std::to_string(e.serial));
    });
    chart_.on<evADXTimeout>(online).to(commandTimeout);
    chart_.on<evADXDataReceived>(online).to(earlyCommand);
    chart_.on<evADXInvalidCommand>(online).to(invalidCommand);
    chart_.on<evADXCommError>(online).to(offline);

    chart_.on<evADXDataReceived>(accept).to(fetch);
    chart_.on<evADXCommandReceived>(accept).to(createNotification);
    // A report that meets a fetch without a request is passed over: the
    // fetch's own invalid-command event follows.
    chart_.on<evADXCommandReceived>(fetch).guard([](C& s) { return s.fetched_; }).to(process);
    chart_.on<evADXCommandReceived>(fetch);
    chart_.on<evADXCommandDone>(process)
        .guard([](C& s, evADXCommandDone& e) { return e.success && e.serial != 0 && s.holds(e.serial); })
        .to(sendReply);
    chart_.onTimeout(process).to(timeOutError);
    chart_.completion(sendReply).to(online);
    chart_.completion(createNotification).to(sendNotification);
    chart_.on<evADXDataReceived>(sendNotification).to(checkResponse);
    chart_.onTimeout(sendNotification).to(responseTimeout);
    chart_.on<evADXCommandDone>(checkResponse).guard([](C&, evADXCommandDone& e) { return e.serial == 0; }).to(online);
    chart_.onTimeout(offline).to(online);
    setRootState(chart_.getRoot());

    proxy_ = std::make_unique<CCommandProxy>(this, busClient_, protocol);
    busClient_.setParamObserver(this);
    busClient_.setService(this);
    TQX_CHECK_AS(startBehavior(), kFile);
}

CService::~CService() {
    busClient_.setParamObserver(nullptr);
    busClient_.setService(nullptr);
    if (OMThread* thread = getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
    command_.reset();
    notification_.reset();
    proxy_.reset();
}

bool CService::sendOwn(IExfEvent* event) {
    const bool sent = send(event);
    TQX_CHECK_AS(sent, kFile);
    return sent;
}

void CService::reportNotification() { notificationReported_.post<evADXCommandReceived>(*this); }

void CService::start() { sendOwn(new evADXStart()); }

void CService::setRunMode(int32_t runMode, int32_t subMode) {
    runMode_ = runMode;
    subMode_ = subMode;
}

int32_t CService::refreshRunMode() {
    if (manager_ != nullptr) runMode_ = manager_->getRunMode();
    return runMode_;
}

int32_t CService::refreshSubMode() {
    if (manager_ != nullptr) subMode_ = manager_->getSubMode();
    return subMode_;
}

void CService::notifyMachineMode(bool ebyRunningAllowed) {
    ebyRunningAllowed_.store(ebyRunningAllowed);
    {
        std::lock_guard<std::mutex> guard(lock_);
        notificationQueue_.push_back(std::make_unique<CMachineMode>(true, ebyRunningAllowed, runMode_, subMode_));
    }
    reportNotification();
}

void CService::notifyMachineState(int32_t state) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        notificationQueue_.push_back(std::make_unique<CMachineState>(state));
    }
    reportNotification();
}

void CService::onParamChanged(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        pendingParameters_->addParameter(MMU::CRcPtr<PARI::CParameter>(const_cast<PARI::CParameter*>(parameter.get())));
    }
    reportNotification();
}

void CService::onParamChangedRelative(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        pendingParameters_->setTempValueFrom(parameter);
    }
    reportNotification();
}

void CService::onDataReceived() {
    auto* event = new evADXDataReceived();
    if (!send(event)) {
        delete event;
        trace(TCSI::TL_ERROR, "CService::onDataReceived: the service takes no event");
    }
}

void CService::onCommandDone(bool success, uint32_t serial) {
    auto* event = new evADXCommandDone(success, serial);
    if (!send(event)) {
        delete event;
        trace(TCSI::TL_ERROR, "CService::onCommandDone: the service takes no event");
    }
}

bool CService::holds(uint32_t serial) const {
    return serial == 0 || (command_ != nullptr && command_->getSerial() == serial);
}

void CService::enterAcceptCommand() {
    trace(TCSI::TL_INFO, "Enter state <AcceptCommand>");
    notificationReported_.taken();
    bool idle = false;
    {
        std::lock_guard<std::mutex> guard(lock_);
        idle = notificationQueue_.empty() && pendingParameters_->getSize() == 0;
    }
    if (idle) {
        proxy_->enableDataReceived();
    } else {
        sendOwn(new evADXCommandReceived());
    }
}

void CService::enterFetchCommand() {
    command_.reset();
    fetched_ = false;
    answered_ = false;
    command_.reset(proxy_->readCommand());
    if (command_ == nullptr) {
        sendOwn(new evADXInvalidCommand());
    } else if (dynamic_cast<CCmdHostAcknowledge*>(command_.get()) != nullptr) {
        trace(TCSI::TL_WARNING, "Unexpected ACK message received.");
        answered_ = true;
        sendOwn(new evADXInvalidCommand());
    } else {
        fetched_ = true;
        sendOwn(new evADXCommandReceived());
    }
}

void CService::enterProcessCommand() {
    fetched_ = false;
    TQX_CHECK_AS(command_ != nullptr, kFile);
    {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "Enter state <ProcessCommand>: <" << command_->getName() << ">";
    }
    command_->setDoneCallback(this);
    command_->setService(this);
    using ERecord = SPDI::IProtokollPort::ERecord;
    const ERecord record = command_->getRecord();
    if (command_->getMessageSize() > kMaxFrameBytes || record != ERecord::eWhole) {
        auto writer = trace.writer(TCSI::TL_ERROR);
        if (BTI::ITypedWriter* w = writer.get()) {
            if (command_->getMessageSize() > kMaxFrameBytes) {
                *w << command_->getName() << ": a request of " << command_->getMessageSize()
                   << " bytes is above the limit of " << kMaxFrameBytes << " bytes; refused";
            } else {
                *w << command_->getName() << ": " << SPDI::IProtokollPort::describeHead(record, kMaxFrameBytes)
                   << "; refused";
            }
        }
        command_->setMessage(CCmdBase::kTooLarge);
        sendOwn(new evADXCommandDone(false, command_->getSerial()));
        return;
    }
    const bool result = command_->execute();
    if (!command_->isAsync() || !result) sendOwn(new evADXCommandDone(result, command_->getSerial()));
}

void CService::enterSendReply() {
    {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "Enter state <SendReply> " << command_->getName();
    }
    answered_ = true;
    if (command_->hasData()) {
        const std::string head = command_->getDataHead();
        CADXOutputStreamCounter* counter = new CADXOutputStreamCounter();
        MMU::CGenericRcPtr<BTI::ITypedWriter> counting(counter);
        command_->writeResponseStream(counting);
        counter->flush();
        const int64_t length = int64_t(head.size()) + int64_t(counter->getCurrentPos());
        proxy_->sendDataResponse(static_cast<uint32_t>(length), head, *command_);
    } else {
        std::string result;
        proxy_->sendResponse(command_->getResult(result));
    }
}

void CService::enterTimeOutError() {
    {
        auto writer = trace.writer(TCSI::TL_ERROR);
        if (BTI::ITypedWriter* w = writer.get()) *w << "Command execution time-out: <" << command_->getName() << ">";
    }
    command_->skipRequest();
    sendOwn(new evADXTimeout());
}

void CService::enterCreateNotificationCommand() {
    trace(TCSI::TL_INFO, "Enter state <CreateNotificationCommand>");
    notification_.reset();
    std::lock_guard<std::mutex> guard(lock_);
    if (!notificationQueue_.empty()) {
        notification_ = std::move(notificationQueue_.front());
        notificationQueue_.pop_front();
    } else if (pendingParameters_->getSize() > 0) {
        notification_ = std::make_unique<CParameterData>(*pendingParameters_);
        pendingParameters_->clear();
    }
}

void CService::enterSendNotification() {
    // The host's acknowledgement is the next record: report it when it comes,
    // or at once when one already waits.
    proxy_->enableDataReceived();
    if (notification_ != nullptr) {
        proxy_->sendNotification(*notification_);
    } else {
        sendOwn(new evADXCommandDone(false, 0));
    }
}

void CService::enterCheckResponse() {
    trace(TCSI::TL_INFO, "Enter state <CheckResponse>");
    command_.reset();
    answered_ = true;  // an acknowledgement is never answered
    command_.reset(proxy_->readCommand());
    if (command_ != nullptr) {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "CService::CheckResponsse: <" << command_->getName() << ">";
    }
    auto* acknowledge = dynamic_cast<CCmdHostAcknowledge*>(command_.get());
    if (command_ == nullptr) {
        trace(TCSI::TL_ERROR, "Error receiving acknowledge.");
        sendOwn(new evADXCommError());
    } else if (acknowledge == nullptr) {
        trace(TCSI::TL_ERROR,
              std::string("Error receiving acknowledge: ") + command_->getName() + " received instead of acknowledge.");
        sendOwn(new evADXCommError());
    } else if (acknowledge->isAcknowledged()) {
        trace(TCSI::TL_INFO, "ACK received. Notification command succeeded.");
        sendOwn(new evADXCommandDone(false, 0));
    } else {
        trace(TCSI::TL_ERROR, "NAK received. Notification command failed.");
        sendOwn(new evADXCommandDone(false, 0));
    }
}

void CService::enterEarlyCommand() {
    trace(TCSI::TL_WARNING, "Command received while processing. Command is ignored.");
    CCmdBase::Ptr dropped(proxy_->readCommand());
    sendOwn(new evADXErrorRecovered());
}

void CService::enterCommandExecutionError() {
    trace(TCSI::TL_WARNING, "Error on command execution.");
    // A command is answered once: a done without a command to answer sends nothing.
    if (command_ != nullptr && !answered_) {
        answered_ = true;
        std::string result;
        proxy_->sendResponse(command_->getResult(result));
    }
    sendOwn(new evADXErrorRecovered());
}

}  // namespace ADX
