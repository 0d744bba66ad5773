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
    if (CMsgSRCTestResponse::getLastResponse() == response_) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    if (receiver_ == nullptr) receiver_ = std::make_unique<CReceiver>(this);
    receiver_->attachToChannel(nullptr);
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
