/*
 * Runs a nested command while listening for start announcements, and turns the nested outcome into
 * a confirm or a deny of the start. Completion, timeout and announcement each check isRunning
 * first, so whichever ends the command first decides and the later ones do nothing.
 */
#include "umsi/ccmdumsdelaystart.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "seri/ccomplexattribute.h"
#include "seri/isercontext.h"

namespace UMSI {

void CCmdUMSDelayStart::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSDelayStart(); });
}

CCmdUMSDelayStart::~CCmdUMSDelayStart() {
    disable();
    delete nested_;
}

void CCmdUMSDelayStart::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    // The factory fills nested_ through its address; the command owns the result and deletes it in
    // the destructor.
    SERI::CComplexAttribute nested("Commands", &nested_, &CMDI::ICmdFactory::getInstance());
    context.addComplexAttribute(nested);
}

void CCmdUMSDelayStart::prepare() { CMDI::prepareEach(nested_); }

void CCmdUMSDelayStart::attachChildren() { CMDI::attachEach(getSession(), nested_); }

OMThread* CCmdUMSDelayStart::getThread() const { return CMDI::sessionThreadOf(*this); }

void CCmdUMSDelayStart::execute() {
    if (nested_ == nullptr) {
        succeed();
        return;
    }
    // Enabled before the nested command starts: should that one finish inside start, complete
    // disables the receiver, and enabling it afterwards would leave it on.
    enable();
    CMDI::asCommand(nested_)->start(this);
}

void CCmdUMSDelayStart::onMsgUMSImmediatelyBeforeStart(const CMsgUMSImmediatelyBeforeStart&) {
    if (!isRunning()) return;
    if (timeoutMs_ == 0) {
        // Ends once: the nested command's later completion finds it ended.
        disable();
        fail();
        return;
    }
    // A negative value arms no timeout, so only the end of the nested command answers the start.
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdUMSDelayStart::complete(bool successful) {
    if (!isRunning()) return;
    cancelTimeout();
    successful ? confirm() : deny();
    disable();
    successful ? succeed() : fail();
}

void CCmdUMSDelayStart::onTimeout() {
    if (!isRunning()) return;
    deny();
    disable();
    fail();
}

void CCmdUMSDelayStart::onCancel() {
    CMDI::cancelEach(nested_);
    disable();
}

}  // namespace UMSI
