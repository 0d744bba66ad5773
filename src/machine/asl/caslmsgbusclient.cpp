/*
 * Passes bus commands and parameter requests on to the controller, the sewing procedure and the
 * sensor-data command. Bus messages arrive as events on the client's own statechart, which
 * delivers them to the handlers, so the statechart must be started before a command can be
 * handled. Both subscribe methods mark the client active, and stop does its work only while it is.
 * Shot mode is held by the sewing procedure and the sensor-data command; this code changes it
 * through setShotMode alone, which gives both the same value.
 */
#include "asl/caslmsgbusclient.h"

#include "asl/asltrace.h"
#include "asl/casl.h"
#include "asl/cgetsensordata.h"
#include "asl/csewwithdqp.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace ASL {

namespace {

// Wraps a value as parameter 102 for sending; a null value, as stop passes it, is the form that
// withdraws the announcement.
MMU::CRcPtrConst<PARI::CParameter> shotModeParameter(PARI::CVariant* value) {
    return MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(CASLMsgBusClient::DQP_SHOTMODE_IS_ENABLED), value));
}

void traceValue(const char* text, bool value) {
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << text << (value ? "true" : "false");
}

}  // namespace

CASLMsgBusClient::CASLMsgBusClient(CAslConfigurations* configuration, OMThread* thread)
    : MSBI::CMsgBusClient(thread), configuration_(configuration) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false) && configuration != nullptr);
    auto root = clientChart_.orState("rootState");
    auto listening = clientChart_.leaf("Listening", root);
    clientChart_.on<MSBI::evDispatchMsg>(listening).action([](CASLMsgBusClient& client, MSBI::evDispatchMsg& event) {
        if (MSBI::IMsg* message = event.takeMessage()) client.deliverMsg(message);
    });
    setRootState(clientChart_.getRoot());
}

CASLMsgBusClient::~CASLMsgBusClient() {
    // The client may still be subscribed when the bus manager or its bus is already gone;
    // unsubscribing is then left out. Events still queued for this object are cancelled next, as
    // they would otherwise reach a destroyed client.
    if (isSubscribed() && isMsgBusAvailable()) MSBI::CMsgHandler::unsubscribe();
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

void CASLMsgBusClient::start(SYMI::CConfirmationTokenPtr token) {
    if (!startBehavior()) token->confirmFailed();
}

bool CASLMsgBusClient::isMsgBusAvailable() {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    return manager != nullptr && manager->getMsgBus() != nullptr;
}

void CASLMsgBusClient::subscribeBus(SYMI::CConfirmationTokenPtr) {
    MSBI::CMsgHandler::subscribe(kBusPriority);
    enable(kServiceCommandType, true);
    active_ = true;
}

void CASLMsgBusClient::subscribeParameters(SYMI::CConfirmationTokenPtr) {
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(DQP_INSERT_SECURING_STITCHES);
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(DQP_SHOTMODE_IS_ENABLED);
    parametersSubscribed_ = true;
    active_ = true;
}

void CASLMsgBusClient::publishShotMode() {
    shotModePublished_ = true;
    // The sewing procedure's value is the source: it is announced first, then handed to the
    // sensor-data command as well, so that the two agree.
    const bool enabled = sewing_->isShotModeEnabled();
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(shotModeParameter(new PARI::CVariant(enabled)));
    setShotMode(enabled);
}

void CASLMsgBusClient::stop(SYMI::CConfirmationTokenPtr) {
    if (!active_) return;
    if (shotModePublished_) {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(shotModeParameter(nullptr));
        shotModePublished_ = false;
    }
    if (parametersSubscribed_) {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(DQP_SHOTMODE_IS_ENABLED, false);
    }
    if (isSubscribed()) MSBI::CMsgHandler::unsubscribe();
    active_ = false;
}

void CASLMsgBusClient::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (!parameter) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    // A request without a value is dropped here, so the cases below can call asBool.
    if (value == nullptr || value->isNull()) return;
    switch (parameter->getId()) {
        case DQP_SHOTMODE_IS_ENABLED:
            traceValue("onMsgPARChangeParameter DQP_SHOTMODE_IS_ENABLED = ", value->asBool());
            // Applied before it is announced, so the new mode is already set when the change is
            // sent. The received parameter object itself is sent on; a request for 292 gets no
            // such announcement.
            setShotMode(value->asBool());
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(parameter);
            break;
        case DQP_INSERT_SECURING_STITCHES:
            traceValue("onMsgPARParameterChanged DQP_INSERT_SECURING_STITCHES = ", value->asBool());
            sewing_->setInsertSecuringStitches(value->asBool());
            break;
        default:
            break;
    }
}

void CASLMsgBusClient::onMsgSrcCommand(const MSBI::CMsgSrcCommand&) {
    if (asl_ != nullptr) asl_->startDqpTest();
}

void CASLMsgBusClient::setShotMode(bool enabled) {
    sewing_->setShotModeEnabled(enabled);
    sensorData_->setShotModeEnabled(enabled);
}

}  // namespace ASL
