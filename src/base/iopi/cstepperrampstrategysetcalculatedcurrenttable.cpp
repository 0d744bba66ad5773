#include "iopi/cstepperrampstrategysetcalculatedcurrenttable.h"

#include "iopi/iopitrace.h"
#include "seri/attributes.h"
#include <cmath>
#include <cstdlib>

namespace IOPI {

namespace {

// cos(j pi / 16) rounded to 12 decimals, exact at the quarter angles.
double cosine(int32_t j) {
    j = ((j % 32) + 32) % 32;
    if (j == 0) return 1.0;
    if (j == 8 || j == 24) return 0.0;
    if (j == 16) return -1.0;
    return std::round(std::cos(j * 3.14159265358979323846 / 16.0) * 1e12) / 1e12;
}

// One entry: |a| in bits 24-31, |b| in bits 16-23, the sign and zero flags in bits 0-7.
int32_t entry(int32_t a, int32_t b) {
    uint32_t flags = 0;
    if (a < 0) flags |= 0x80;
    if (a == 0) flags |= 0x40;
    if (b < 0) flags |= 0x08;
    if (b == 0) flags |= 0x04;
    const uint32_t value =
        (static_cast<uint32_t>(std::abs(a)) << 24) | (static_cast<uint32_t>(std::abs(b)) << 16) | flags;
    return static_cast<int32_t>(value);
}

}  // namespace

void CStepperRampStrategySetCalculatedCurrentTable::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "TableIdx", index_);
    SERI::addAttribute(context, "CurrentFactor", factor_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "ReverseOrder", reverse_, SERI::kMayBeLeftOut);
    if (isReading()) usable_ = compile();
}

void CStepperRampStrategySetCalculatedCurrentTable::generate(int32_t&, int32_t&, IStepperRampCB* cb) {
    if (cb != nullptr && usable_) cb->setCurrentTable(table_, index_, this);
}

bool CStepperRampStrategySetCalculatedCurrentTable::isComplete() {
    if (!usable_) trace(TCSI::TL_ERROR, std::string(kClassName) + " " + getStrategyName() + ": bad table values");
    return usable_;
}

bool CStepperRampStrategySetCalculatedCurrentTable::compile() {
    table_.clear();
    if (!(factor_ >= 0.0 && factor_ <= 1.0)) return false;
    for (int32_t k = 0; k < 32; ++k) {
        const int32_t j = reverse_ && k > 0 ? 32 - k : k;
        const auto a = static_cast<int32_t>(factor_ * cosine(j) * 255);
        const auto b = static_cast<int32_t>(factor_ * cosine(j - 8) * 255);
        table_.push_back(entry(a, b));
    }
    return true;
}

}  // namespace IOPI
