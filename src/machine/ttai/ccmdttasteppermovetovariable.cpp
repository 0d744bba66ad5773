#include "ttai/ccmdttasteppermovetovariable.h"

#include <cmath>
#include <cstdio>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace TTAI {

namespace {

// Truncated toward zero, saturated to 32 bits.
int32_t truncatedSteps(double value) {
    if (value <= INT32_MIN) return INT32_MIN;
    if (value >= INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

void CCmdTTAStepperMoveToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdTTAStepperMoveToVariable(); });
}

void CCmdTTAStepperMoveToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionSteps", positionSteps_);
}

void CCmdTTAStepperMoveToVariable::execute() {
    double target = 0.0;
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    if (variables == nullptr || !variables->getVariable(positionSteps_, target)) {
        // A number; what follows it is ignored.
        float number = 0.0f;
        int used = 0;
        if (std::sscanf(positionSteps_.c_str(), "%f%n", &number, &used) != 1 || !std::isfinite(number)) {
            logError("Position-Variable: " + positionSteps_ + " not defined!", TCSI::TL_ERROR);
            fail();
            return;
        }
        target = number;
    }
    if (std::isnan(target)) target = 0.0;
    attachStateReceiver(this, receiver_);
    send(truncatedSteps(target));
}

void CCmdTTAStepperMoveToVariable::onStepperStateChanged(int32_t positionSteps) {
    if (!isRunning()) return;
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false);
    double ignored = 0.0;
    if (variables != nullptr && variables->getVariable(positionSteps_, ignored))
        variables->setVariable(positionSteps_, positionSteps);
    detachStateReceiver(receiver_);
    succeed();
}

}  // namespace TTAI
