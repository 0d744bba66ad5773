#include "iopi/ccmdiopmachinepositiontovariable.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/imachineposition.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPMachinePositionToVariable::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPMachinePositionToVariable(); });
}

void CCmdIOPMachinePositionToVariable::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Variable", variable_);
}

void CCmdIOPMachinePositionToVariable::prepare() { lookUpPoint(name_, point_); }

void CCmdIOPMachinePositionToVariable::execute() {
    if (point_ == nullptr) {
        failCommand(*this, "Invalid MachinePosition " + name_);
        return;
    }
    int32_t value = 0;
    if (!point_->getPosition(value)) {
        failCommand(*this, "Cant read the position of MachinePosition " + name_);
        return;
    }
    writeVariable(*this, variable_, value);
    succeed();
}

}  // namespace IOPI
