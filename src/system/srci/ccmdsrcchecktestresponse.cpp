#include "srci/ccmdsrcchecktestresponse.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace SRCI {

void CCmdSRCCheckTestResponse::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdSRCCheckTestResponse(); });
}

void CCmdSRCCheckTestResponse::describeAttributes(SERI::ISerContext& context) {
    SERI::addOptionalAttribute(context, "TimeoutMs", timeoutMs_, 1);
    SERI::addOptionalAttribute(context, "Response", response_, 1);
}

void CCmdSRCCheckTestResponse::execute() {
    // Attached before the last response is read: a response that comes in between reaches the
    // receiver instead of falling between the read and the attach.
    if (timeoutMs_ != 0) {
        if (receiver_ == nullptr) receiver_ = std::make_unique<CReceiver>(this);
        receiver_->attachToChannel(nullptr);
    }
    if (CMsgSRCTestResponse::getLastResponse() == response_) {
        if (receiver_ != nullptr) receiver_->detachFromChannel();
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdSRCCheckTestResponse::onResponse(const CMsgSRCTestResponse& message) {
    if (!isRunning() || static_cast<int32_t>(message.getResponse()) != response_) return;
    receiver_->detachFromChannel();
    cancelTimeout();
    succeed();
}

void CCmdSRCCheckTestResponse::onTimeout() {
    if (receiver_ != nullptr) receiver_->detachFromChannel();
    fail();
}

}  // namespace SRCI
