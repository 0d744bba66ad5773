#include "cmdi/ccmdtrycatch.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/ccomplexattribute.h"
#include "seri/isercontext.h"

namespace CMDI {

void CCmdTryCatch::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdTryCatch(); });
}

CCmdTryCatch::~CCmdTryCatch() {
    delete try_;
    delete catch_;
}

void CCmdTryCatch::describeAttributes(SERI::ISerContext& context) {
    SERI::CComplexAttribute tryCommand("CommandTry", &try_, &ICmdFactory::getInstance());
    SERI::CComplexAttribute catchCommand("CommandCatch", &catch_, &ICmdFactory::getInstance());
    context.addComplexAttribute(tryCommand);
    context.addComplexAttribute(catchCommand);
}

void CCmdTryCatch::execute() {
    current_ = try_;
    if (try_ == nullptr)
        succeed();
    else
        asCommand(try_)->start(this);
}

void CCmdTryCatch::onSuccessful() {
    // A completion that was queued when the command was cancelled.
    if (isRunning()) succeed();
}

void CCmdTryCatch::onFailed() {
    if (!isRunning()) return;
    if (current_ != try_) {
        fail();
        return;
    }
    current_ = catch_;
    if (catch_ == nullptr)
        succeed();
    else
        asCommand(catch_)->start(this);
}

void CCmdTryCatch::prepare() { prepareEach(try_, catch_); }

void CCmdTryCatch::onCancel() { cancelEach(try_, catch_); }

void CCmdTryCatch::attachChildren() { attachEach(getSession(), try_, catch_); }

OMThread* CCmdTryCatch::getThread() const { return sessionThreadOf(*this); }

}  // namespace CMDI
