#include "iopi/ccmdiopinputtovariablepermanently.h"

#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "iopi/ianaloginput.h"
#include "iopi/idigitalinput.h"
#include "iopi/imachineposition.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/iopievents.h"
#include "iopi/ispeedmeasuring.h"
#include "seri/attributes.h"

namespace IOPI {

CCmdIOPInputToVariablePermanently::CInterruptReceiver::CInterruptReceiver(CCmdIOPInputToVariablePermanently* command,
                                                                          OMThread* thread)
    : OMReactive(thread), command_(command) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false) && command != nullptr);
    using C = CInterruptReceiver;
    auto running = chart_.leaf("state_Running");
    chart_.on<evIOPIOnInterrupt>(running).action([](C& o) { o.command_->poll(); }).to(running);
    setRootState(chart_.getRoot());
    TQX_CHECK(startBehavior());
}

CCmdIOPInputToVariablePermanently::CInterruptReceiver::~CInterruptReceiver() { setRootState(nullptr); }

void CCmdIOPInputToVariablePermanently::CInterruptReceiver::onInterrupt() {
    auto* event = new evIOPIOnInterrupt();
    if (!send(event)) delete event;
}

void CCmdIOPInputToVariablePermanently::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPInputToVariablePermanently(); });
}

CCmdIOPInputToVariablePermanently::CCmdIOPInputToVariablePermanently() = default;

// The tie ends with the cancel at the end of its script; what a command
// destroyed without one still holds goes here (the session may be gone).
CCmdIOPInputToVariablePermanently::~CCmdIOPInputToVariablePermanently() {
    stop();
    leaveInterruptMode();
}

void CCmdIOPInputToVariablePermanently::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "PollingTimeMs", pollingTimeMs_);
}

void CCmdIOPInputToVariablePermanently::prepare() {
    if (digital_ != nullptr) return;
    lookUpPoint(name_, digital_);
    if (digital_ != nullptr || analog_ != nullptr) return;
    lookUpPoint(name_, analog_);
    if (analog_ == nullptr) lookUpPoint(name_, position_);
    if (analog_ == nullptr && position_ == nullptr) lookUpPoint(name_, speed_);
}

bool CCmdIOPInputToVariablePermanently::poll() {
    int32_t value = 0;
    if (digital_ != nullptr) {
        uint32_t v = 0;
        if (!digital_->getValue(v)) return false;
        value = static_cast<int32_t>(v);
    } else if (analog_ != nullptr) {
        uint32_t v = 0;
        if (!analog_->getValue(v, 1)) return false;
        value = static_cast<int32_t>(v);
    } else if (position_ != nullptr) {
        if (!position_->getPosition(value)) return false;
    } else if (speed_ != nullptr) {
        uint32_t v = 0;
        bool flag = false;
        speed_->getSpeed(v, flag);
        value = static_cast<int32_t>(v);
    } else {
        return false;
    }
    writeVariable(*this, variable_, value);
    return true;
}

void CCmdIOPInputToVariablePermanently::execute() {
    if (started_) {
        succeed();
        return;
    }
    started_ = true;
    if (!poll()) {
        failCommand(*this, "Invalid IOP-Input " + name_ + " or failed to read");
        return;
    }
    double period = 0.0;
    if (!watchPollingPeriod(*this, pollingTimeMs_, this, observing_, period)) return;
    if (period > 0) {
        if (const uint32_t ms = pollingPeriodOf(*this, period)) startPeriodic(ms);
    } else if (period < 0) {
        enterInterruptMode();
    }
    succeed();
}

void CCmdIOPInputToVariablePermanently::onMsgTimer(const MSGI::CMsgTimer&) { poll(); }

void CCmdIOPInputToVariablePermanently::onVariableChanged(const std::string& name, double value) {
    if (!started_ || name != pollingTimeMs_) return;
    stop();
    if (value > 0) {
        leaveInterruptMode();
        // A period between 0 and 1 ms counts as 0: no polling.
        if (const uint32_t ms = pollingPeriodOf(*this, value)) startPeriodic(ms);
    } else if (value < 0) {
        enterInterruptMode();
    } else {
        leaveInterruptMode();
    }
}

void CCmdIOPInputToVariablePermanently::enterInterruptMode() {
    if (digital_ == nullptr || interruptReceiver_) return;
    interruptReceiver_ = std::make_unique<CInterruptReceiver>(this, getSession()->getThread());
    if (!digital_->setInterruptCB(interruptReceiver_.get())) interruptReceiver_.reset();
}

void CCmdIOPInputToVariablePermanently::leaveInterruptMode() {
    if (!interruptReceiver_) return;
    // The input lets the receiver go before it is destroyed.
    digital_->removeInterruptCB(interruptReceiver_.get());
    interruptReceiver_.reset();
}

void CCmdIOPInputToVariablePermanently::onCancel() {
    stopWatching(*this, this, observing_);
    stop();
    started_ = false;
    leaveInterruptMode();
}

}  // namespace IOPI
