#include "iopi/ccmdioprangestovariables.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/inumericiopoint.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPRangesToVariables::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdIOPRangesToVariables(); });
}

void CCmdIOPRangesToVariables::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "VariableMinRange", variableMin_);
    SERI::addAttribute(context, "VariableMaxRange", variableMax_);
}

void CCmdIOPRangesToVariables::prepare() {
    if (point_ != nullptr) return;
    IIOPointMGR* manager = IIOPointMGR::getInstance();
    if (manager != nullptr && manager->existsIOPoint(name_))
        point_ = dynamic_cast<INumericIOPoint*>(manager->getIOPoint(name_));
}

void CCmdIOPRangesToVariables::execute() {
    if (point_ == nullptr) {
        failCommand(*this, "Invalid numeric IOPoint " + name_);
        return;
    }
    writeVariable(*this, variableMin_, static_cast<int32_t>(point_->getRangeMin()));
    writeVariable(*this, variableMax_, static_cast<int32_t>(point_->getRangeMax()));
    succeed();
}

}  // namespace IOPI
