#include "ttai/ccmdttasetthreadtension.h"

#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "seri/attributes.h"

namespace TTAI {

CCmdTTASetThreadTension::CSetThreadTensionReceiver::CSetThreadTensionReceiver(CCmdTTASetThreadTension* command)
    : command_(command) {
    TQX_CHECK(command != nullptr);
}

void CCmdTTASetThreadTension::CSetThreadTensionReceiver::onMsgTTAStepperStateChanged(
    const CMsgTTAStepperStateChanged& message) {
    command_->onStepperStateChanged(message.getTensionState());
}

void CCmdTTASetThreadTension::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdTTASetThreadTension(); });
}

void CCmdTTASetThreadTension::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ThreadTension", threadTension_);
    // Left out, it is 0: the command fails at once.
    SERI::addAttribute(context, "TimeOut", timeOutMs_, SERI::kMayBeLeftOut);
}

void CCmdTTASetThreadTension::prepare() {
    if (receiver_) return;
    receiver_ = std::make_unique<CSetThreadTensionReceiver>(this);
    receiver_->detachFromChannel();
}

void CCmdTTASetThreadTension::execute() {
    if (timeOutMs_ == 0) {
        fail();
        return;
    }
    if (!receiver_)
        receiver_ = std::make_unique<CSetThreadTensionReceiver>(this);
    else
        receiver_->attachToChannel(&CMsgTTAStepperStateChanged::channel());
    send(threadTension_);
    if (timeOutMs_ > 0) waitFor(timeOutMs_);
}

void CCmdTTASetThreadTension::onCancel() { detach(); }

void CCmdTTASetThreadTension::onTimeout() {
    if (!isRunning()) return;
    detach();
    fail();
}

void CCmdTTASetThreadTension::onStepperStateChanged(int32_t tensionState) {
    if (!isRunning() || tensionState != threadTension_) return;
    detach();
    succeed();
}

void CCmdTTASetThreadTension::detach() {
    if (receiver_) receiver_->detachFromChannel();
}

}  // namespace TTAI
