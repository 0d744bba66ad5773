/*
 * Sends a change request for a parameter and stays running until an announcement carries the
 * requested value or the time runs out. execute keeps the value in value_, sends it and starts the
 * wait. Announcements then come through CParamReceiver to onParameterChanged, which compares them
 * with value_. Once the request has been sent, the command ends through finish, which drops value_
 * and reports the result.
 */
#include "pari/ccmdparvariabletoparameterconfirmed.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/parcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARVariableToParameterConfirmed::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdPARVariableToParameterConfirmed(); });
}

CCmdPARVariableToParameterConfirmed::CParamReceiver::CParamReceiver(CCmdPARVariableToParameterConfirmed* owner)
    : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CCmdPARVariableToParameterConfirmed::CParamReceiver::onMsgPARParameterChanged(
    const CMsgPARParameterChanged& message) {
    owner_->onParameterChanged(message.getParameter());
}

// The command owns the receiver, which holds a plain pointer back to it, so the receiver must not
// outlive the command.
CCmdPARVariableToParameterConfirmed::~CCmdPARVariableToParameterConfirmed() { delete receiver_; }

void CCmdPARVariableToParameterConfirmed::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "ParamName", paramName_);
    SERI::addAttribute(context, "Variable", variable_);
}

SERI::IInputStreamer& CCmdPARVariableToParameterConfirmed::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    paramId_ = findParamId(paramName_);
    return streamer;
}

bool CCmdPARVariableToParameterConfirmed::isFulfilled(const MMU::CRcPtrConst<CParameter>& published) const {
    return holdsValue(published, value_.get());
}

void CCmdPARVariableToParameterConfirmed::finish(bool successful) {
    // Dropped before the result is reported, so value_ is already empty while succeed or fail
    // runs.
    value_ = nullptr;
    if (successful) {
        succeed();
    } else {
        fail();
    }
}

void CCmdPARVariableToParameterConfirmed::execute() {
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    double x = 0;
    if (variables == nullptr || !variables->getVariable(variable_, x)) {
        fail();
        return;
    }
    if (paramId_ == -1) {
        logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
        fail();
        return;
    }
    const uint32_t type = paramTypeOf(paramId_);
    if (!isNumericType(type)) {
        logError("Param: " + paramName_ + " is not numerical!", TCSI::TL_ERROR);
        fail();
        return;
    }
    // The narrowing to float can change the value: 16777217 becomes 16777216, and the announcement
    // is compared with that narrowed value.
    value_ = new CVariant(static_cast<float>(x), static_cast<uint16_t>(type));
    if (!send(MMU::CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(paramId_), value_.get())))) {
        logError("No Receiver for ParamName: " + paramName_, TCSI::TL_ERROR);
        finish(false);
        return;
    }
    // A result here ends the command at once; no result leaves it running for onParameterChanged.
    // With TimeoutMs at 0 or below, waitFor is not called.
    if (const std::optional<bool> done = startPublishedWait(this, receiver_, paramId_, timeoutMs_)) {
        finish(*done);
    } else if (timeoutMs_ > 0) {
        waitFor(timeoutMs_);
    }
}

void CCmdPARVariableToParameterConfirmed::onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter) {
    // An announcement with another value does not fail the command; the wait simply goes on.
    if (!isRunning() || !isFulfilled(parameter)) return;
    // Unsubscribed before finish, so the subscription is already gone when the result is reported.
    receiver_->subscribe(paramId_, false);
    finish(true);
}

void CCmdPARVariableToParameterConfirmed::onTimeout() {
    if (receiver_ != nullptr) receiver_->subscribe(paramId_, false);
    finish(false);
}

}  // namespace PARI
