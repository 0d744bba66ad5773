/*
 * Sends a start disable or its withdrawal through a sender kept in the session and, for a disable,
 * waits for the answer with the same id. Because the sender lives in the session context and not
 * in the command, one command can withdraw what an earlier one disabled.
 */
#include "umsi/ccmdumsdisablestart.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace UMSI {

void CCmdUMSDisableStart::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSDisableStart(); });
}

CCmdUMSDisableStart::CUMSDisableStartContext* CCmdUMSDisableStart::CUMSDisableStartContext::findOrCreate(
    CMDI::CCmdSession* session) {
    auto* context = session->getContext<CUMSDisableStartContext>();
    if (context == nullptr) {
        context = new CUMSDisableStartContext();
        session->addContext(context);
    }
    return context;
}

CCmdUMSDisableStart::~CCmdUMSDisableStart() = default;

void CCmdUMSDisableStart::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Disable", disable_, SERI::kMayBeLeftOut);
}

void CCmdUMSDisableStart::execute() {
    if (!receiver_) receiver_ = std::make_unique<CResultReceiver>(this);
    // Attached ahead of the send, because an answer posted while nobody listens would be lost.
    receiver_->attachToChannel(&CMsgUMSDisableStartResult::channel());
    id_ = static_cast<int32_t>(CUMSDisableStartContext::findOrCreate(getSession())->send(disable_));
    if (!disable_) {
        // A withdrawal is not answered.
        receiver_->detachFromChannel();
        succeed();
    }
}

void CCmdUMSDisableStart::onCancel() {
    if (receiver_) receiver_->detachFromChannel();
}

void CCmdUMSDisableStart::onResult(const CMsgUMSDisableStartResult& message) {
    // Answers to other requesters, such as CCmdUMSLockDrive, come over the same channel; the id
    // picks out this command's own.
    if (!isRunning() || message.getId() != id_) return;
    receiver_->detachFromChannel();
    message.getState() == 0 ? succeed() : fail();
}

}  // namespace UMSI
