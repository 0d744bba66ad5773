#include "iopi/cstepperrampstrategysetpatterntablelindar.h"

#include "iopi/iopitrace.h"
#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategySetPatternTableLindar::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "TableIdx", index_);
    SERI::addCollection(context, "Pattern", pattern_);
    if (isReading()) usable_ = compile();
}

void CStepperRampStrategySetPatternTableLindar::generate(int32_t&, int32_t&, IStepperRampCB* cb) {
    if (cb != nullptr && usable_) cb->setCurrentTable(table_, index_, this);
}

bool CStepperRampStrategySetPatternTableLindar::isComplete() {
    if (!usable_) trace(TCSI::TL_ERROR, std::string(kClassName) + " " + getStrategyName() + ": bad table values");
    return usable_;
}

bool CStepperRampStrategySetPatternTableLindar::compile() {
    table_.clear();
    if (pattern_.size() != 8) return false;
    table_ = pattern_;
    return true;
}

}  // namespace IOPI
