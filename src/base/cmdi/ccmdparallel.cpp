/*
 * Starts up to two child commands side by side and folds their results into one. execute counts
 * the children to wait for, each child reports through onSuccessful or onFailed, and both lead to
 * childEnded, which ends the pair when the count reaches zero. A missing child is not counted, and
 * with none at all the command succeeds at once.
 */
#include "cmdi/ccmdparallel.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "seri/ccomplexattribute.h"
#include "seri/isercontext.h"

namespace CMDI {

void CCmdParallel::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdParallel(); });
}

CCmdParallel::~CCmdParallel() {
    delete command1_;
    delete command2_;
}

void CCmdParallel::describeAttributes(SERI::ISerContext& context) {
    SERI::CComplexAttribute command1("Command1", &command1_, &ICmdFactory::getInstance());
    SERI::CComplexAttribute command2("Command2", &command2_, &ICmdFactory::getInstance());
    context.addComplexAttribute(command1);
    context.addComplexAttribute(command2);
}

void CCmdParallel::execute() {
    pending_ = 0;
    allSucceeded_ = true;
    if (command1_ == nullptr && command2_ == nullptr) {
        succeed();
        return;
    }
    // Both counted before either starts: the first cannot end the pair alone.
    pending_ = (command1_ != nullptr ? 1 : 0) + (command2_ != nullptr ? 1 : 0);
    if (command1_ != nullptr) asCommand(command1_)->start(this);
    if (command2_ != nullptr) asCommand(command2_)->start(this);
}

void CCmdParallel::childEnded(bool successful) {
    // A completion that was queued when the command was cancelled.
    if (!isRunning()) return;
    // A failure is only remembered, so the other child still runs to its end: failure then success
    // takes pending_ from 2 over 1 to 0, and only then fail() is called.
    if (!successful) allSucceeded_ = false;
    --pending_;
    // More completions than started children is fatal.
    TQX_CHECK(pending_ >= 0);
    if (pending_ > 0) return;
    if (allSucceeded_)
        succeed();
    else
        fail();
}

void CCmdParallel::onSuccessful() { childEnded(true); }

void CCmdParallel::onFailed() { childEnded(false); }

void CCmdParallel::prepare() { prepareEach(command1_, command2_); }

void CCmdParallel::onCancel() { cancelEach(command1_, command2_); }

void CCmdParallel::attachChildren() { attachEach(getSession(), command1_, command2_); }

OMThread* CCmdParallel::getThread() const { return sessionThreadOf(*this); }

}  // namespace CMDI
