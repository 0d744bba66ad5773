#include "ffxi/ccmdffxsetworkfeedmm.h"

#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "ffxi/cmsgffxsetworkfeedmm.h"
#include "ffxi/ffxitexts.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace FFXI {

CCmdFFXSetWorkFeedMm::CStateReceiver::CStateReceiver(CCmdFFXSetWorkFeedMm* command) : command_(command) {
    TQX_CHECK(command != nullptr);
}

void CCmdFFXSetWorkFeedMm::CStateReceiver::onMsgFFXWorkFeedStateChanged(const CMsgFFXWorkFeedStateChanged& message) {
    if (message.getWorkFeedSteps()) command_->onStateReported(*message.getWorkFeedSteps());
}

void CCmdFFXSetWorkFeedMm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFFXSetWorkFeedMm(); });
}

void CCmdFFXSetWorkFeedMm::describeAttributes(SERI::ISerContext& context) { SERI::addAttribute(context, "Mm", mm_); }

void CCmdFFXSetWorkFeedMm::execute() {
    const std::optional<int32_t> target = CMsgFFXWorkFeedStateChanged::mmToSteps(mm_);
    if (!target) {
        logError(kNotInitialized, TCSI::TL_ERROR);
        fail();
        return;
    }
    target_ = *target;
    CMsgFFXSetWorkFeedMm feed(mm_);
    if (failOnRefusal(feed)) return;
    const MMU::CRcPtr<CMsgFFXWorkFeedStateChanged> last = CMsgFFXWorkFeedStateChanged::getLastMessage();
    if (last && last->getWorkFeedSteps() && *last->getWorkFeedSteps() == target_) {
        succeed();
        return;
    }
    if (!receiver_)
        receiver_ = std::make_unique<CStateReceiver>(this);
    else
        receiver_->attachToChannel(&CMsgFFXWorkFeedStateChanged::channel());
    sender_.send(target_, 0);
}

void CCmdFFXSetWorkFeedMm::onStateReported(int32_t steps) {
    if (!isRunning() || steps != target_) return;
    receiver_->detachFromChannel();
    succeed();
}

}  // namespace FFXI
