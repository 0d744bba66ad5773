#include "ccvi/ccmdccvlimit.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace CCVI {

void CCmdCCVLimit::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdCCVLimit(); });
}

CCmdCCVLimit::~CCmdCCVLimit() { delete child_; }

void CCmdCCVLimit::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Value", value_);
    SERI::addAttribute(context, "Max", max_);
    SERI::addComplexAttribute(context, "CommandLimit", child_, &CMDI::ICmdFactory::getInstance());
}

void CCmdCCVLimit::execute() {
    if (child_ == nullptr) {
        succeed();
        return;
    }
    send(name_, value_, true, max_);
    CMDI::asCommand(child_)->start(this);
}

void CCmdCCVLimit::childEnded(bool successful) {
    // A completion that was queued when the command was cancelled.
    if (!isRunning()) return;
    send(name_, value_, false, max_);
    successful ? succeed() : fail();
}

void CCmdCCVLimit::onSuccessful() { childEnded(true); }
void CCmdCCVLimit::onFailed() { childEnded(false); }
void CCmdCCVLimit::prepare() { CMDI::prepareEach(child_); }
void CCmdCCVLimit::onCancel() { CMDI::cancelEach(child_); }
void CCmdCCVLimit::attachChildren() { CMDI::attachEach(getSession(), child_); }
OMThread* CCmdCCVLimit::getThread() const { return CMDI::sessionThreadOf(*this); }

}  // namespace CCVI
