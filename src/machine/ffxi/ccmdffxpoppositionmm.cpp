/*
 * Takes the oldest position from the session's list and lets a child CCmdFFXSetWorkFeedMm drive
 * the axis there. Both callbacks of the child lead to childEnded(), which removes it and ends this
 * command.
 */
#include "ffxi/ccmdffxpoppositionmm.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "ffxi/ccmdffxsetworkfeedmm.h"
#include "ffxi/ccmdffxpushpositionmm.h"
#include "ffxi/ffxitexts.h"
#include "tcsi/ctracesource.h"

namespace FFXI {

void CCmdFFXPopPositionMm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFFXPopPositionMm(); });
}

CCmdFFXPopPositionMm::~CCmdFFXPopPositionMm() { delete child_; }

OMThread* CCmdFFXPopPositionMm::getThread() const { return CMDI::sessionThreadOf(*this); }

void CCmdFFXPopPositionMm::execute() {
    auto* positions = getSession()->getContext<CCmdFFXPushPositionMm::CFFXPositionContext>();
    if (positions == nullptr) {
        logError(kNoContext, TCSI::TL_ERROR);
        fail();
        return;
    }
    float mm = 0.0f;
    if (!positions->pop(mm)) {
        logError(kNoPosition, TCSI::TL_ERROR);
        fail();
        return;
    }
    // One child at a time: running again while a child still exists is fatal.
    TQX_CHECK(child_ == nullptr);
    child_ = new CCmdFFXSetWorkFeedMm(mm);
    child_->init(getSession());
    child_->callPrepare();
    // child_ is set before the start, so childEnded() finds it even if the child ends within
    // start().
    child_->start(this);
}

void CCmdFFXPopPositionMm::childEnded() {
    if (child_ != nullptr) {
        child_->cancel();
        delete child_;
        child_ = nullptr;
    }
    // A command that is no longer running gets no late success.
    if (isRunning()) succeed();
}

}  // namespace FFXI
