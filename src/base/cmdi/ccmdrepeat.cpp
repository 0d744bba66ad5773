/*
 * Runs one child command again and again, driven by its completions instead of a loop. execute
 * starts the first run, and runEnded, reached from onSuccessful and onFailed, either ends the
 * command or starts the same child once more.
 */
#include "cmdi/ccmdrepeat.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/ccomplexattribute.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"

namespace CMDI {

void CCmdRepeat::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdRepeat(); });
}

CCmdRepeat::~CCmdRepeat() { delete command_; }

void CCmdRepeat::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> repeatCount("RepeatCount", &repeatCount_, true);
    SERI::CSimpleAttribute<bool> abortOnFailure("AbortOnFailure", &abortOnFailure_, true);
    SERI::CComplexAttribute command("CommandRepeat", &command_, &ICmdFactory::getInstance());
    context.addSimpleAttribute(repeatCount);
    context.addSimpleAttribute(abortOnFailure);
    context.addComplexAttribute(command);
}

void CCmdRepeat::execute() {
    // Without a child nothing would ever report an end, so even an endless repeat succeeds here.
    if (command_ == nullptr) {
        succeed();
        return;
    }
    // Reloaded on each execution, so a repeat inside another repeat counts from the start again.
    remaining_ = repeatCount_;
    asCommand(command_)->start(this);
}

void CCmdRepeat::runEnded(bool successful) {
    // A completion that was queued when the command was cancelled.
    if (!isRunning()) return;
    if (!successful && abortOnFailure_) {
        fail();
        return;
    }
    // With a count of 3, remaining_ goes to 2, 1 and 0, and the third completion ends the loop. A
    // count of 0 or less skips the decrement.
    if (repeatCount_ > 0 && --remaining_ <= 0) {
        if (successful)
            succeed();
        else
            fail();
        return;
    }
    asCommand(command_)->start(this);
}

void CCmdRepeat::onSuccessful() { runEnded(true); }

void CCmdRepeat::onFailed() { runEnded(false); }

void CCmdRepeat::prepare() { prepareEach(command_); }

void CCmdRepeat::onCancel() { cancelEach(command_); }

void CCmdRepeat::attachChildren() { attachEach(getSession(), command_); }

OMThread* CCmdRepeat::getThread() const { return sessionThreadOf(*this); }

}  // namespace CMDI
