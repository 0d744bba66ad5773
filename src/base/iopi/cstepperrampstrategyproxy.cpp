#include "iopi/cstepperrampstrategyproxy.h"

#include "iopi/iopitrace.h"
#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategyProxy::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "RealStrategyName", realName_, SERI::kMayBeLeftOut);
}

void CStepperRampStrategyProxy::generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    if (real_.isNull()) {
        trace(TCSI::TL_ERROR, "proxy " + getStrategyName() + ": no strategy named " + realName_);
        return;
    }
    real_->generate(steps, timeUs, cb);
}

int32_t CStepperRampStrategyProxy::getStepCount() { return real_.isNull() ? 0 : real_->getStepCount(); }

void CStepperRampStrategyProxy::resolveReferences(IStepperRampStrategy* root) {
    if (real_.isNull() && root != nullptr) real_ = root->findByName(realName_);
}

bool CStepperRampStrategyProxy::isComplete() {
    if (!real_.isNull()) return true;
    trace(TCSI::TL_ERROR, "proxy " + getStrategyName() + ": no strategy named " + realName_);
    return false;
}

}  // namespace IOPI
