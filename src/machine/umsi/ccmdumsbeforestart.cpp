#include "umsi/ccmdumsbeforestart.h"

#include "cmdi/cmdchildren.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "seri/ccomplexattribute.h"
#include "seri/isercontext.h"

namespace UMSI {

void CCmdUMSBeforeStart::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSBeforeStart(); });
}

CCmdUMSBeforeStart::~CCmdUMSBeforeStart() {
    disable();
    delete nested_;
}

void CCmdUMSBeforeStart::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::CComplexAttribute nested("CommandBeforeStart", &nested_, &CMDI::ICmdFactory::getInstance());
    context.addComplexAttribute(nested);
}

void CCmdUMSBeforeStart::prepare() { CMDI::prepareEach(nested_); }

void CCmdUMSBeforeStart::attachChildren() { CMDI::attachEach(getSession(), nested_); }

OMThread* CCmdUMSBeforeStart::getThread() const { return CMDI::sessionThreadOf(*this); }

void CCmdUMSBeforeStart::execute() {
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    nestedRunning_ = false;
    enable();
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdUMSBeforeStart::onMsgUMSImmediatelyBeforeStart(const CMsgUMSImmediatelyBeforeStart&) {
    if (!isRunning()) {
        confirm();
        disable();
        return;
    }
    if (nested_ != nullptr) {
        // Started once per run; the answer waits for it.
        if (!nestedRunning_) {
            nestedRunning_ = true;
            CMDI::asCommand(nested_)->start(this);
        }
        return;
    }
    cancelTimeout();
    succeed();
    confirm();
    disable();
}

void CCmdUMSBeforeStart::complete(bool successful) {
    if (!isRunning()) return;
    cancelTimeout();
    successful ? confirm() : deny();
    disable();
    successful ? succeed() : fail();
}

void CCmdUMSBeforeStart::onTimeout() {
    if (!isRunning()) return;
    deny();
    disable();
    fail();
}

void CCmdUMSBeforeStart::onCancel() {
    CMDI::cancelEach(nested_);
    disable();
}

}  // namespace UMSI
