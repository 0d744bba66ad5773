/*
 * Holds what stepper motion commands share: the completion object, created once on demand, and the
 * two failures that carry the stepper's name.
 */
#include "iopi/csteppermotioncmd.h"

#include "cmdi/ccmdsession.h"

namespace IOPI {

CStepperMotionCmd::CStepperMotionCmd(const char* callbackName) : callbackName_(callbackName) {}

CStepperMotionCmd::~CStepperMotionCmd() = default;

void CStepperMotionCmd::makeCallback() {
    if (!callback_) callback_ = std::make_unique<CMotionDone>(this, getSession()->getThread(), callbackName_);
}

void CStepperMotionCmd::attachChildren() { makeCallback(); }

void CStepperMotionCmd::onCancel() { callback_.reset(); }

bool CStepperMotionCmd::hasStepper(const std::string& name) {
    if (stepper_ != nullptr) return true;
    failCommand(*this, "Invalid Stepper " + name);
    return false;
}

void CStepperMotionCmd::failOnTimeout(const std::string& name) {
    // A wait that runs out after the command has ended must not fail it a second time.
    if (isRunning()) failCommand(*this, "Stepper: " + name + " reached timeout!");
}

}  // namespace IOPI
