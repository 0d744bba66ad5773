#include "npxom2/csteppercmdtriggerthickness.h"

#include "fatal/assertionfailed.h"
#include "seri/attributes.h"
#include "seri/cglobalfactory.h"
#include "uhd/csteppercmdtriggerumsrestricted.h"

namespace NPXOM2 {

void CStepperCmdTriggerThickness::registerCreator() {
    SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), kClassName,
                                          []() -> SERI::IComplexType* { return new CStepperCmdTriggerThickness(); });
}

void CStepperCmdTriggerThickness::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "UMSWindow", window_);
    SERI::addAttribute(context, "FabricThicknessMin", min_);
    SERI::addAttribute(context, "FabricThicknessMax", max_);
}

void CStepperCmdTriggerThickness::applyWindow() {
    if (trigger_ != nullptr) trigger_->setWindow(window_);
}

bool CStepperCmdTriggerThickness::lessByFabricThicknessMin(const CStepperCmdTriggerThickness* a,
                                                           const CStepperCmdTriggerThickness* b) {
    TQX_CHECK(a != nullptr && b != nullptr);
    return a->min_ < b->min_;
}

}  // namespace NPXOM2
