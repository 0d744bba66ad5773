/*
 * Sends a change request and then waits for the parameter to be announced with the requested
 * value. Reading resolves the name to an id, execute() sends and starts the wait, and the nested
 * receiver passes announcements to onParameterChanged(). Either a matching announcement or the
 * timeout ends the wait, and both drop the subscription.
 */
#include "pari/ccmdparchangeparameterconfirmed.h"

#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/parcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARChangeParameterConfirmed::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdPARChangeParameterConfirmed(); });
}

CCmdPARChangeParameterConfirmed::CParamReceiver::CParamReceiver(CCmdPARChangeParameterConfirmed* owner)
    : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CCmdPARChangeParameterConfirmed::CParamReceiver::onMsgPARParameterChanged(const CMsgPARParameterChanged& message) {
    owner_->onParameterChanged(message.getParameter());
}

CCmdPARChangeParameterConfirmed::~CCmdPARChangeParameterConfirmed() { delete receiver_; }

void CCmdPARChangeParameterConfirmed::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "ParamName", paramName_);
    addVariantAttribute(context, "ParamValue", value_);
}

SERI::IInputStreamer& CCmdPARChangeParameterConfirmed::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    paramId_ = findParamId(paramName_);
    // Without a session nothing is logged, but the id stays -1 and execute() fails before sending.
    if (paramId_ == -1 && getSession() != nullptr) logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
    return streamer;
}

SERI::IOutputStreamer& CCmdPARChangeParameterConfirmed::write(SERI::IOutputStreamer& streamer) {
    const std::string name = paramName_;
    // The name is written from the id, not from the text that was read. The old text is put back
    // afterwards, so writing leaves the command unchanged.
    paramName_ = paramNameOf(paramId_);
    ICmd::write(streamer);
    paramName_ = name;
    return streamer;
}

bool CCmdPARChangeParameterConfirmed::isFulfilled(const MMU::CRcPtrConst<CParameter>& published) const {
    return holdsValue(published, value_.get());
}

void CCmdPARChangeParameterConfirmed::execute() {
    if (paramId_ == -1) {
        fail();
        return;
    }
    CVariant* value = value_.isNull() ? new CVariant() : value_.get();
    if (!send(MMU::CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(paramId_), value)))) {
        logError("No Receiver for ParamName: " + paramName_, TCSI::TL_ERROR);
        fail();
        return;
    }
    // This tests whether a result is present, not whether it is true: a contained false also
    // enters the branch and fails the command. Only an empty optional leaves the command waiting,
    // with a timer if the timeout is above 0.
    if (const std::optional<bool> done = startPublishedWait(this, receiver_, paramId_, timeoutMs_)) {
        *done ? succeed() : fail();
    } else if (timeoutMs_ > 0) {
        waitFor(timeoutMs_);
    }
}

void CCmdPARChangeParameterConfirmed::onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter) {
    // When 900 was requested, an announcement of 850 is ignored and the wait goes on.
    if (!isRunning() || !isFulfilled(parameter)) return;
    // The receiver object lives until the destructor, so the subscription has to be ended
    // separately.
    receiver_->subscribe(paramId_, false);
    succeed();
}

void CCmdPARChangeParameterConfirmed::onTimeout() {
    if (receiver_ != nullptr) receiver_->subscribe(paramId_, false);
    fail();
}

}  // namespace PARI
