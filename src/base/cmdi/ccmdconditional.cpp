#include "cmdi/ccmdconditional.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/ccomplexattribute.h"
#include "seri/isercontext.h"

namespace CMDI {

void CCmdConditional::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdConditional(); });
}

CCmdConditional::~CCmdConditional() {
    delete check_;
    delete successful_;
    delete failed_;
}

void CCmdConditional::describeAttributes(SERI::ISerContext& context) {
    SERI::CComplexAttribute check("CommandCheck", &check_, &ICmdFactory::getInstance());
    SERI::CComplexAttribute successful("CommandSuccessful", &successful_, &ICmdFactory::getInstance());
    SERI::CComplexAttribute failed("CommandFailed", &failed_, &ICmdFactory::getInstance());
    context.addComplexAttribute(check);
    context.addComplexAttribute(successful);
    context.addComplexAttribute(failed);
}

void CCmdConditional::startOrSucceed(SERI::IComplexType* child) {
    current_ = child;
    if (child == nullptr)
        succeed();
    else
        asCommand(child)->start(this);
}

void CCmdConditional::execute() { startOrSucceed(check_); }

void CCmdConditional::childEnded(bool successful) {
    // A completion that was queued when the command was cancelled.
    if (!isRunning()) return;
    if (current_ == check_) {
        startOrSucceed(successful ? successful_ : failed_);
        return;
    }
    if (successful)
        succeed();
    else
        fail();
}

void CCmdConditional::onSuccessful() { childEnded(true); }

void CCmdConditional::onFailed() { childEnded(false); }

void CCmdConditional::prepare() { prepareEach(check_, successful_, failed_); }

void CCmdConditional::onCancel() { cancelEach(check_, successful_, failed_); }

void CCmdConditional::attachChildren() { attachEach(getSession(), check_, successful_, failed_); }

OMThread* CCmdConditional::getThread() const { return sessionThreadOf(*this); }

}  // namespace CMDI
