#include "hsci/ccmdhschookpositiontovariablepermanently.h"

#include <cstdlib>

#include "cmdi/icmdfactory.h"
#include "hsci/hscitrace.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace HSCI {

void CCmdHSCHookPositionToVariablePermanently::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdHSCHookPositionToVariablePermanently(); });
}

CCmdHSCHookPositionToVariablePermanently::~CCmdHSCHookPositionToVariablePermanently() {
    if (observed_ != nullptr) observed_->removeObserver(this);
}

void CCmdHSCHookPositionToVariablePermanently::describeAttributes(SERI::ISerContext& context) {
    SERI::addOptionalAttribute(context, "Variable", variable_, std::string());
    SERI::addOptionalAttribute(context, "PollingTimeMs", pollingTimeMs_, std::string());
}

void CCmdHSCHookPositionToVariablePermanently::execute() {
    if (pollingStarted_) {
        succeed();
        return;
    }
    sender_.send(0);
    pollingStarted_ = true;
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    double value = 0.0;
    if (variables != nullptr && variables->getVariable(pollingTimeMs_, value)) {
        variables->addObserver(this);
        observed_ = variables;
        if (value >= 1.0) poll(value);
        succeed();
        return;
    }
    const char* text = pollingTimeMs_.c_str();
    char* end = nullptr;
    const long long ms = std::strtoll(text, &end, 10);
    if (end != text) {
        if (ms > 0) poll(static_cast<double>(ms));
        succeed();
        return;
    }
    logError("PollingTimeMs-Variable: " + pollingTimeMs_ + " not defined!", TCSI::TL_ERROR);
    fail();
}

void CCmdHSCHookPositionToVariablePermanently::poll(double ms) {
    stop();
    uint32_t interval = 0;
    if (ms > static_cast<double>(kMaxPollingMs)) {
        trace(TCSI::TL_WARNING, "PollingTimeMs " + std::to_string(ms) + " beyond the timer's range, polling every " +
                                    std::to_string(kMaxPollingMs) + " ms");
        interval = kMaxPollingMs;
    } else {
        interval = static_cast<uint32_t>(ms);  // truncated
    }
    startPeriodic(interval);
}

void CCmdHSCHookPositionToVariablePermanently::onMsgTimer(const MSGI::CMsgTimer&) { sender_.send(0); }

void CCmdHSCHookPositionToVariablePermanently::onMsgHSCHookPosition(const CMsgHSCHookPosition& message) {
    if (CMDI::CCmdSession* session = getSession())
        session->getVariableContext(true)->setVariable(variable_, message.getPosition());
}

void CCmdHSCHookPositionToVariablePermanently::onVariableChanged(const std::string& name, double value) {
    if (!pollingStarted_ || name != pollingTimeMs_) return;
    stop();
    if (value > 0.0) poll(value);
}

}  // namespace HSCI
