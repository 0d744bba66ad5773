#include "usci/ccmduscgetcontrol.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "usci/iuppershaftcontrolmgr.h"

namespace USCI {

void CCmdUSCGetControl::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUSCGetControl(); });
}

void CCmdUSCGetControl::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ControlType", controlType_, SERI::kMayBeLeftOut);
}

void CCmdUSCGetControl::execute() {
    IUpperShaftControlMGR* manager = IUpperShaftControlMGR::getInstance();
    if (manager == nullptr) {
        logError("no upper shaft control manager", TCSI::TL_ERROR);
        fail();
        return;
    }
    OMThread* thread = getSession()->getThread();
    if (controlType_ >= 0) {
        if (manager->create(controlType_, thread) != nullptr) {
            succeed();
            return;
        }
        logError("no strategy of ControlType " + std::to_string(controlType_) + " created", TCSI::TL_ERROR);
        fail();
        return;
    }
    if (manager->destroy(thread)) {
        succeed();
        return;
    }
    logError("no strategy of this session to give up", TCSI::TL_ERROR);
    fail();
}

}  // namespace USCI
