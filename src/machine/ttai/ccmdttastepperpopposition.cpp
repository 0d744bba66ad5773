#include "ttai/ccmdttastepperpopposition.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"
#include "ttai/ccmdttasteppermovetoposition.h"
#include "ttai/ccmdttastepperpushposition.h"

namespace TTAI {

void CCmdTTAStepperPopPosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdTTAStepperPopPosition(); });
}

CCmdTTAStepperPopPosition::~CCmdTTAStepperPopPosition() { delete child_; }

OMThread* CCmdTTAStepperPopPosition::getThread() const { return CMDI::sessionThreadOf(*this); }

void CCmdTTAStepperPopPosition::execute() {
    auto* positions = getSession()->getContext<CCmdTTAStepperPushPosition::CTTAPositionContext>();
    if (positions == nullptr) {
        logError("No Position-Context available. Missing CCmdTTAStepperPushPosition", TCSI::TL_ERROR);
        fail();
        return;
    }
    int32_t position = 0;
    if (!positions->pop(position)) {
        logError("No Position on Stack", TCSI::TL_ERROR);
        fail();
        return;
    }
    TQX_CHECK(child_ == nullptr);
    child_ = new CCmdTTAStepperMoveToPosition(position);
    child_->callPrepare();
    child_->init(getSession());
    child_->start(this);
}

// The popped position stays gone whether the move reached it or not.
void CCmdTTAStepperPopPosition::childEnded() {
    if (child_ != nullptr) {
        child_->cancel();
        delete child_;
        child_ = nullptr;
    }
    if (isRunning()) succeed();
}

}  // namespace TTAI
