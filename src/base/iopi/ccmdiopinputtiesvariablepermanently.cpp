#include "iopi/ccmdiopinputtiesvariablepermanently.h"

#include "cmdi/icmdfactory.h"
#include "iopi/ianaloginput.h"
#include "iopi/idigitalinput.h"
#include "iopi/imachineposition.h"
#include "iopi/iopcmdsupport.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPInputTiesVariablePermanently::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPInputTiesVariablePermanently(); });
}

CCmdIOPInputTiesVariablePermanently::CCmdIOPInputTiesVariablePermanently() = default;

// The tie ends with the cancel at the end of its script (the session may be gone here).
CCmdIOPInputTiesVariablePermanently::~CCmdIOPInputTiesVariablePermanently() { stop(); }

void CCmdIOPInputTiesVariablePermanently::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "PollingTimeMs", pollingTimeMs_);
    SERI::addAttribute(context, "InitialValue", initialValue_);
    SERI::addAttribute(context, "RangeMin", rangeMin_);
    SERI::addAttribute(context, "RangeMax", rangeMax_);
}

void CCmdIOPInputTiesVariablePermanently::prepare() {
    if (digital_ == nullptr) {
        lookUpPoint(name_, digital_);
        if (digital_ == nullptr && analog_ == nullptr) {
            lookUpPoint(name_, analog_);
            if (analog_ == nullptr) lookUpPoint(name_, position_);
        }
    }
    if (digital_ != nullptr) {
        lowest_ = static_cast<int32_t>(digital_->getRangeMin());
        highest_ = static_cast<int32_t>(digital_->getRangeMax());
    } else if (analog_ != nullptr) {
        lowest_ = static_cast<int32_t>(analog_->getRangeMin());
        highest_ = static_cast<int32_t>(analog_->getRangeMax());
    } else if (position_ != nullptr) {
        // 144 positions per turn.
        lowest_ = 0;
        highest_ = 143;
    }
}

bool CCmdIOPInputTiesVariablePermanently::read(int32_t& value) {
    uint32_t v = 0;
    if (digital_ != nullptr) {
        if (!digital_->getValue(v)) return false;
    } else if (analog_ != nullptr) {
        if (!analog_->getValue(v, 3)) return false;
    } else if (position_ != nullptr) {
        return position_->getPosition(value);
    } else {
        return false;
    }
    value = static_cast<int32_t>(v);
    return true;
}

void CCmdIOPInputTiesVariablePermanently::poll() {
    int32_t n = 0;
    if (!read(n)) return;
    if (n != last_) {
        const int64_t span = static_cast<int64_t>(highest_) - lowest_ + 1;
        const int64_t half = span / 2;
        int64_t d = static_cast<int64_t>(n) - last_;
        if (d < 0) d += span;
        if (d > half) d -= span;
        initialValue_ += static_cast<double>(d);
        if (rangeMax_ < initialValue_)
            initialValue_ = rangeMax_;
        else if (initialValue_ < rangeMin_)
            initialValue_ = rangeMin_;
    }
    writeVariable(*this, variable_, initialValue_);
    last_ = n;
}

void CCmdIOPInputTiesVariablePermanently::execute() {
    if (started_) {
        succeed();
        return;
    }
    started_ = true;
    if (!read(last_)) {
        failCommand(*this, "Invalid IOP-Input " + name_ + " or failed to read");
        return;
    }
    poll();
    double period = 0.0;
    if (!watchPollingPeriod(*this, pollingTimeMs_, this, observing_, period)) return;
    if (const uint32_t ms = pollingPeriodOf(*this, period)) startPeriodic(ms);
    succeed();
}

void CCmdIOPInputTiesVariablePermanently::onMsgTimer(const MSGI::CMsgTimer&) { poll(); }

void CCmdIOPInputTiesVariablePermanently::onVariableChanged(const std::string& name, double value) {
    if (!started_ || name != pollingTimeMs_) return;
    stop();
    // A period between 0 and 1 ms counts as 0: no polling.
    if (const uint32_t ms = pollingPeriodOf(*this, value)) startPeriodic(ms);
}

void CCmdIOPInputTiesVariablePermanently::onCancel() {
    stopWatching(*this, this, observing_);
    stop();
    started_ = false;
}

}  // namespace IOPI
