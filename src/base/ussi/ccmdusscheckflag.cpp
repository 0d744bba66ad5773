#include "ussi/ccmdusscheckflag.h"

#include "seri/attributes.h"

namespace USSI {

void CCmdUSSCheckFlag::describeCheck(SERI::ISerContext& context, const char* flagName) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, flagName, wanted_, SERI::kMayBeLeftOut);
}

void CCmdUSSCheckFlag::execute() {
    if (lastValue() == wanted_) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    listen(true);
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdUSSCheckFlag::onValue(bool value) {
    if (!isRunning() || value != wanted_) return;
    cancelTimeout();
    listen(false);
    succeed();
}

void CCmdUSSCheckFlag::onTimeout() {
    listen(false);
    if (isRunning()) fail();
}

void CCmdUSSCheckFlag::onCancel() { listen(false); }

}  // namespace USSI
