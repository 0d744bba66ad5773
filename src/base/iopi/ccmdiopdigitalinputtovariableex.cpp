#include "iopi/ccmdiopdigitalinputtovariableex.h"

#include "cmdi/icmdfactory.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/idigitalinput.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPDigitalInputToVariableEx::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPDigitalInputToVariableEx(); });
}

void CCmdIOPDigitalInputToVariableEx::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "Enable", enable_);
    SERI::addAttribute(context, "Startup", startup_);
    SERI::addAttribute(context, "Disable", disable_);
}

void CCmdIOPDigitalInputToVariableEx::prepare() {
    lookUpPoint(name_, point_, false);
    if (point_ == nullptr) return;
    if (startup_) point_->initialize();
    if (enable_) point_->start();
}

void CCmdIOPDigitalInputToVariableEx::execute() {
    if (point_ == nullptr) {
        failCommand(*this, "Invalid DigitalInput " + name_, 3);
        return;
    }
    uint32_t value = 0;
    if (!point_->getValue(value)) {
        failCommand(*this, "Cant read from DigitalInput " + name_, 3);
        return;
    }
    writeVariable(*this, variable_, static_cast<int32_t>(value));
    succeed();
}

void CCmdIOPDigitalInputToVariableEx::onCancel() {
    if (point_ != nullptr && disable_) point_->stop();
}

}  // namespace IOPI
