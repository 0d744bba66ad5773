#include "iopi/cstepperrampstrategyproxy.h"

#include "iopi/iopitrace.h"
#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategyProxy::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "RealStrategyName", realName_, SERI::kMayBeLeftOut);
}

namespace {

// Proxies nested this deep refer to themselves: a file can make such a loop.
constexpr int kMaxDepth = 32;
thread_local int depth = 0;

struct CDepth {
    CDepth() { ++depth; }
    ~CDepth() { --depth; }
    bool tooDeep() const { return depth > kMaxDepth; }
};

}  // namespace

void CStepperRampStrategyProxy::generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    CDepth guard;
    if (real_.isNull() || guard.tooDeep()) {
        trace(TCSI::TL_ERROR, "proxy " + getStrategyName() + ": no usable strategy named " + realName_);
        return;
    }
    real_->generate(steps, timeUs, cb);
}

int32_t CStepperRampStrategyProxy::getStepCount() {
    CDepth guard;
    return real_.isNull() || guard.tooDeep() ? 0 : real_->getStepCount();
}

void CStepperRampStrategyProxy::resolveReferences(IStepperRampStrategy* root) {
    if (real_.isNull() && root != nullptr) real_ = root->findByName(realName_);
}

bool CStepperRampStrategyProxy::isComplete() {
    if (!real_.isNull()) return true;
    trace(TCSI::TL_ERROR, "proxy " + getStrategyName() + ": no strategy named " + realName_);
    return false;
}

}  // namespace IOPI
