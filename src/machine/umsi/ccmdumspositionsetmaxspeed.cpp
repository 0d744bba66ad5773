/*
 * Resolves a speed from a session variable or a literal number and sends it as a window's limit.
 * prepare registers the window, while cancel and the destructor unregister it, so the registration
 * outlasts execute. execute itself looks up, checks the range, sends and succeeds without waiting
 * for an answer.
 */
#include "umsi/ccmdumspositionsetmaxspeed.h"

#include <cstdio>
#include <string>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace UMSI {

void CCmdUMSPositionSetMaxSpeed::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdUMSPositionSetMaxSpeed(); });
}

CCmdUMSPositionSetMaxSpeed::~CCmdUMSPositionSetMaxSpeed() {
    if (watch_) watch_->unregisterWindow(windowName_);
}

void CCmdUMSPositionSetMaxSpeed::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "WindowName", windowName_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "MaxSpeed", maxSpeed_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "UseBrake", useBrake_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Permanent", permanent_, SERI::kMayBeLeftOut);
}

void CCmdUMSPositionSetMaxSpeed::prepare() {
    // The watch ignores its messages; it is there to hold the registration of the window.
    if (!watch_) watch_ = std::make_unique<CWatch>();
    watch_->registerWindow(windowName_, 0);
}

void CCmdUMSPositionSetMaxSpeed::onCancel() {
    if (watch_) watch_->unregisterWindow(windowName_);
}

void CCmdUMSPositionSetMaxSpeed::execute() {
    double speed = 0;
    bool found = false;
    if (CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(false)) {
        found = variables->getVariable(maxSpeed_, speed);
    }
    // The variable takes precedence: the text is read as a number only when the session has no
    // variable context or none of that name.
    if (!found) {
        float number = 0;
        int consumed = 0;
        // The %n is not counted in the result, so 1 means that a number was read. A text such as
        // "fast" gives 0, an empty one EOF, and both fail.
        if (std::sscanf(maxSpeed_.c_str(), "%f%n", &number, &consumed) != 1) {
            logError("MaxSpeed-Variable: " + maxSpeed_ + " not defined!", TCSI::TL_ERROR);
            fail();
            return;
        }
        speed = number;
    }
    // A speed the window's limit cannot hold (NaN too) is refused before it is truncated.
    if (!(speed >= 0.0 && speed < 2147483648.0)) {
        logError("MaxSpeed " + std::to_string(speed) + " lies beyond the speeds of 0 to 2147483647 rpm",
                 TCSI::TL_ERROR);
        fail();
        return;
    }
    // Only logged: the limit is still sent and the command succeeds.
    if (permanent_) logError("Permanent not Supported in this Version", TCSI::TL_ERROR);
    // The cast drops the fraction, so 99.9 is sent as 99.
    send(static_cast<uint32_t>(speed), windowName_, useBrake_);
    succeed();
}

}  // namespace UMSI
