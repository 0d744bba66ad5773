/*
 * Holds a start disable of its own while it waits for the drive to stand and runs the nested
 * commands. execute sends the disable; onResult then either starts the nested commands or
 * subscribes to the drive states, where state 0 starts them. Their outcome comes back through
 * complete. Each way out, destruction included, passes through release, which withdraws the
 * disable and detaches both receivers.
 */
#include "umsi/ccmdumslockdrive.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "seri/ccomplexattribute.h"
#include "seri/isercontext.h"

namespace UMSI {

CCmdUMSLockDrive::CReceivers::CReceivers(CCmdUMSLockDrive* command) : command_(command) {
    // Both bases bring a detachFromChannel, so the calls must name the base. Nothing is heard
    // until execute and onResult attach the two receivers one after the other.
    CMsgUMSDisableStartResultReceiver::detachFromChannel();
    CMsgUMSDriveStateReceiver::detachFromChannel();
}

void CCmdUMSLockDrive::CReceivers::onMsgUMSDisableStartResult(const CMsgUMSDisableStartResult& message) {
    command_->onResult(message);
}

void CCmdUMSLockDrive::CReceivers::onMsgUMSDriveState(const CMsgUMSDriveState& message) {
    command_->onDriveState(message.getState());
}

void CCmdUMSLockDrive::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSLockDrive(); });
}

CCmdUMSLockDrive::~CCmdUMSLockDrive() {
    release();
    delete nested_;
}

void CCmdUMSLockDrive::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::CComplexAttribute nested("NestedCommands", &nested_, &CMDI::ICmdFactory::getInstance());
    context.addComplexAttribute(nested);
}

void CCmdUMSLockDrive::prepare() { CMDI::prepareEach(nested_); }

void CCmdUMSLockDrive::attachChildren() { CMDI::attachEach(getSession(), nested_); }

OMThread* CCmdUMSLockDrive::getThread() const { return CMDI::sessionThreadOf(*this); }

void CCmdUMSLockDrive::execute() {
    // Disables are looked up by sender, so a sender of its own keeps this lock apart from the one
    // a CCmdUMSDisableStart holds for the session.
    if (!sender_) sender_ = std::make_unique<CMsgUMSDisableStart::CMsgUMSDisableStartSender>();
    if (!receivers_) receivers_ = std::make_unique<CReceivers>(this);
    nestedStarted_ = false;
    receivers_->CMsgUMSDisableStartResultReceiver::attachToChannel(&CMsgUMSDisableStartResult::channel());
    id_ = static_cast<int32_t>(sender_->send(true));
}

void CCmdUMSLockDrive::release() {
    // The check makes repeated calls harmless: when complete has already withdrawn the disable,
    // the destructor's call sends no second withdrawal.
    if (sender_ && CMsgUMSDisableStart::isDisabling(sender_.get())) sender_->send(false);
    if (receivers_) {
        receivers_->CMsgUMSDisableStartResultReceiver::detachFromChannel();
        receivers_->CMsgUMSDriveStateReceiver::detachFromChannel();
    }
}

void CCmdUMSLockDrive::startNested() {
    // Once per run, whatever drive states follow.
    if (nestedStarted_ || nested_ == nullptr) return;
    nestedStarted_ = true;
    CMDI::asCommand(nested_)->start(this);
}

void CCmdUMSLockDrive::onResult(const CMsgUMSDisableStartResult& message) {
    if (!isRunning() || message.getId() != id_) return;
    if (message.getState() == 0) {
        startNested();
        return;
    }
    // A non-zero answer means the drive does not stand yet. With 0 that is a failure at once, the
    // default 1 allows 1 ms for it to stop, and a negative value waits without limit.
    if (timeoutMs_ == 0) {
        release();
        fail();
        return;
    }
    receivers_->CMsgUMSDriveStateReceiver::attachToChannel(&CMsgUMSDriveState::channel());
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdUMSLockDrive::onDriveState(int32_t state) {
    if (!isRunning() || state != 0) return;
    // The timeout covers only the wait for standstill; the nested commands run without a limit
    // from here.
    cancelTimeout();
    startNested();
}

void CCmdUMSLockDrive::complete(bool successful) {
    if (!isRunning()) return;
    // The lock is gone before the end is reported, so a command that follows no longer meets it.
    release();
    successful ? succeed() : fail();
}

void CCmdUMSLockDrive::onTimeout() {
    if (!isRunning()) return;
    release();
    fail();
}

void CCmdUMSLockDrive::onCancel() {
    CMDI::cancelEach(nested_);
    release();
}

}  // namespace UMSI
