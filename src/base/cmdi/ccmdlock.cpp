#include "cmdi/ccmdlock.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/ccomplexattribute.h"
#include "seri/csimpleattribute.h"
#include "seri/csimpleoptionalattribute.h"
#include "seri/isercontext.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdLock::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdLock(); });
}

CCmdLock::~CCmdLock() {
    releaseLock();
    delete request_;
    delete nested_;
}

void CCmdLock::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<int32_t> id("Id", &id_, true);
    SERI::CSimpleOptionalAttribute<int32_t> lockTimeout("LockTimeoutMs", &lockTimeoutMs_, 0);
    SERI::CComplexAttribute nested("NestedCommands", &nested_, &ICmdFactory::getInstance());
    context.addSimpleAttribute(id);
    context.addSimpleAttribute(lockTimeout);
    context.addComplexAttribute(nested);
}

void CCmdLock::execute() {
    if (nested_ == nullptr) {
        logError("No NestedCommands!", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (request_ == nullptr) request_ = new CCmdLockManager::CCmdLockItem(this, getThread());
    nestedStarted_ = false;
    if (lockTimeoutMs_ > 0) waitFor(lockTimeoutMs_);
    queue_ = &CCmdLockManager::getQueue(id_);
    queue_->enqueue(request_);
}

void CCmdLock::onLockObtained() {
    // A grant queued before the request was withdrawn, or one of an earlier
    // execution: nothing to start.
    if (!isRunning() || nestedStarted_ || queue_ == nullptr || !queue_->holds(request_)) return;
    cancelTimeout();
    nestedStarted_ = true;
    asCommand(nested_)->start(this);
}

void CCmdLock::releaseLock() {
    if (queue_ == nullptr) return;
    queue_->remove(request_);
    queue_ = nullptr;
}

void CCmdLock::end(bool successful) {
    releaseLock();
    if (successful)
        succeed();
    else
        fail();
}

void CCmdLock::onSuccessful() {
    // A completion that was queued when the command was cancelled.
    if (isRunning()) end(true);
}

void CCmdLock::onFailed() {
    if (isRunning()) end(false);
}

void CCmdLock::onTimeout() {
    // The time-out bounds only the wait for the lock.
    if (!nestedStarted_) end(false);
}

void CCmdLock::prepare() { prepareEach(nested_); }

void CCmdLock::onCancel() {
    cancelEach(nested_);
    releaseLock();
}

void CCmdLock::attachChildren() { attachEach(getSession(), nested_); }

OMThread* CCmdLock::getThread() const { return sessionThreadOf(*this); }

}  // namespace CMDI
