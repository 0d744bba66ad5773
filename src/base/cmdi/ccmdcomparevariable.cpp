#include "cmdi/ccmdcomparevariable.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdCompareVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdCompareVariable(); });
}

void CCmdCompareVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "Name1", name1_);
    SERI::addAttribute(context, "Comparison", comparison_);
    SERI::addAttribute(context, "Name2", name2_);
}

SERI::IInputStreamer& CCmdCompareVariable::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    operation_ = &CCalculationFactory::getInstance().getCalculation(comparison_);
    return streamer;
}

bool CCmdCompareVariable::holds(CCmdSession::CVariableContext& variables) {
    if (operation_ == nullptr) operation_ = &CCalculationFactory::getInstance().getCalculation(comparison_);
    double a = 0.0;
    double b = 0.0;
    if (!getOperandValue(&variables, name1_, a) || !getOperandValue(&variables, name2_, b)) {
        logError("Variable1: " + name1_ + " or Variable2: " + name2_ + " not found", TCSI::TL_ERROR);
        return false;
    }
    double result = 0.0;
    if (!operation_->calculate(a, b, result)) {
        logError("Invalid Comparison: " + comparison_, TCSI::TL_ERROR);
        return false;
    }
    return result != 0.0;
}

}  // namespace CMDI
