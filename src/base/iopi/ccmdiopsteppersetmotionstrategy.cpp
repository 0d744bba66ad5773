/*
 * Loads a strategy file, picks one strategy from it by name and hands it to a stepper, all within
 * execute. The three inputs are checked in turn, and each failure ends the command with a text
 * naming the stepper, file or strategy at fault.
 */
#include "iopi/ccmdiopsteppersetmotionstrategy.h"

#include "cmdi/icmdfactory.h"
#include "iopi/cstepperrampstrategyroot.h"
#include "iopi/iopcmdsupport.h"
#include "iopi/istepper.h"
#include "seri/attributes.h"

namespace IOPI {

void CCmdIOPStepperSetMotionStrategy::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdIOPStepperSetMotionStrategy(); });
}

void CCmdIOPStepperSetMotionStrategy::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "StepperName", stepperName_);
    SERI::addAttribute(context, "FileName", fileName_);
    SERI::addAttribute(context, "StrategyName", strategyName_);
}

void CCmdIOPStepperSetMotionStrategy::prepare() { lookUpPoint(stepperName_, stepper_); }

void CCmdIOPStepperSetMotionStrategy::execute() {
    if (stepper_ == nullptr) {
        failCommand(*this, "Invalid Stepper " + stepperName_);
        return;
    }
    auto* root = new CStepperRampStrategyRoot();
    // The pointer takes over the new root at once, so the early returns below need no clean-up of
    // their own.
    CStepperRampStrategyPtr keep(root);
    if (!root->loadFromFile(fileName_)) {
        failCommand(*this, "Invalid Stepper StrategyFile " + fileName_);
        return;
    }
    CStepperRampStrategyPtr strategy = root->findByName(strategyName_);
    if (strategy.isNull()) {
        failCommand(*this, "Invalid Stepper Strategy " + strategyName_);
        return;
    }
    // Reached only when both the load and the search succeeded; until then the stepper keeps the
    // strategy it had.
    stepper_->setRampStrategy(strategy);
    succeed();
}

}  // namespace IOPI
