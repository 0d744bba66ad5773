#include "iopi/cstepperrampstrategysetcurrenttableom2.h"

#include "iopi/iopitrace.h"
#include "seri/attributes.h"

namespace IOPI {

namespace {

// The driver code of a coil current from -3 to 3.
constexpr int32_t kCoilCode[7] = {8, 10, 11, 4, 3, 2, 0};

bool coilInRange(int32_t value) { return value >= -3 && value <= 3; }

}  // namespace

void CStepperRampStrategySetCurrentTableOM2::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "TableIdx", index_);
    SERI::addCollection(context, "CoilA", coilA_);
    SERI::addCollection(context, "CoilB", coilB_);
    if (isReading()) usable_ = compile();
}

void CStepperRampStrategySetCurrentTableOM2::generate(int32_t&, int32_t&, IStepperRampCB* cb) {
    if (cb != nullptr && usable_) cb->setCurrentTable(table_, index_, this);
}

bool CStepperRampStrategySetCurrentTableOM2::isComplete() {
    if (!usable_) trace(TCSI::TL_ERROR, std::string(kClassName) + " " + getStrategyName() + ": bad table values");
    return usable_;
}

bool CStepperRampStrategySetCurrentTableOM2::compile() {
    table_.clear();
    if (coilA_.size() != 16 || coilB_.size() != 16) return false;
    for (size_t i = 0; i < 16; ++i) {
        if (!coilInRange(coilA_[i]) || !coilInRange(coilB_[i])) {
            table_.clear();
            return false;
        }
        table_.push_back(kCoilCode[coilA_[i] + 3] * 16 + kCoilCode[coilB_[i] + 3]);
    }
    return true;
}

}  // namespace IOPI
