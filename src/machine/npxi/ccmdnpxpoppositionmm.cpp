#include "npxi/ccmdnpxpoppositionmm.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "npxi/ccmdnpxmovetopositionmm.h"
#include "npxi/ccmdnpxpushpositionmm.h"
#include "npxi/npxitexts.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace NPXI {

void CCmdNPXPopPositionMm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdNPXPopPositionMm(); });
}

CCmdNPXPopPositionMm::~CCmdNPXPopPositionMm() { delete child_; }

void CCmdNPXPopPositionMm::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Behavior", behavior_);
}

OMThread* CCmdNPXPopPositionMm::getThread() const { return CMDI::sessionThreadOf(*this); }

void CCmdNPXPopPositionMm::execute() {
    auto* positions = getSession()->getContext<CCmdNPXPushPositionMm::CNPXPositionContext>();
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
    TQX_CHECK(child_ == nullptr);
    child_ = new CCmdNPXMoveToPositionMm(mm, behavior_);
    child_->init(getSession());
    child_->callPrepare();
    child_->start(this);
}

void CCmdNPXPopPositionMm::childEnded() {
    if (child_ != nullptr) {
        child_->cancel();
        delete child_;
        child_ = nullptr;
    }
    if (isRunning()) succeed();
}

}  // namespace NPXI
