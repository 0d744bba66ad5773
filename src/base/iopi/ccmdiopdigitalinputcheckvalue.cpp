#include "iopi/ccmdiopdigitalinputcheckvalue.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/idigitalinput.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPDigitalInputCheckValue::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPDigitalInputCheckValue(); });
}

void CCmdIOPDigitalInputCheckValue::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Value", value_);
    SERI::addAttribute(context, "PollingTimeMs", pollingTimeMs_);
}

void CCmdIOPDigitalInputCheckValue::prepare() { lookUpPoint(name_, point_); }

void CCmdIOPDigitalInputCheckValue::execute() {
    if (point_ == nullptr) {
        failCommand(*this, "Invalid DigitalInput " + name_);
        return;
    }
    if (matches()) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    waitedMs_ = 0;
    // A period below 1 ms is taken as 1 ms (with the runner's warning).
    waitFor(pollingTimeMs_);
}

bool CCmdIOPDigitalInputCheckValue::matches() {
    uint32_t value = 0;
    return point_->getValue(value) && static_cast<int32_t>(value) == value_;
}

void CCmdIOPDigitalInputCheckValue::onTimeout() {
    if (!isRunning()) return;
    if (matches()) {
        succeed();
        return;
    }
    if (timeoutMs_ > 0) {
        waitedMs_ += pollingTimeMs_ > 0 ? pollingTimeMs_ : 1;
        if (waitedMs_ >= timeoutMs_) {
            fail();
            return;
        }
    }
    waitFor(pollingTimeMs_);
}

}  // namespace IOPI
