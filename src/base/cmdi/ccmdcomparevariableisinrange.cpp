#include "cmdi/ccmdcomparevariableisinrange.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace CMDI {

void CCmdCompareVariableIsInRange::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName,
                                               []() -> ICmd* { return new CCmdCompareVariableIsInRange(); });
}

void CCmdCompareVariableIsInRange::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "NameA", nameA_);
    SERI::addAttribute(context, "NameB", nameB_);
    SERI::addAttribute(context, "Delta", delta_);
}

bool CCmdCompareVariableIsInRange::holds(CCmdSession::CVariableContext& variables) {
    double a = 0.0;
    double b = 0.0;
    if (!variables.getVariable(nameA_, a) || !variables.getVariable(nameB_, b)) return false;
    return b - delta_ <= a && a <= b + delta_;
}

}  // namespace CMDI
