#include "umsi/ccmdumspositionsetmaxspeed.h"

#include <cstdio>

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
    if (!found) {
        float number = 0;
        int consumed = 0;
        if (std::sscanf(maxSpeed_.c_str(), "%f%n", &number, &consumed) != 1) {
            logError("MaxSpeed-Variable: " + maxSpeed_ + " not defined!", TCSI::TL_ERROR);
            fail();
            return;
        }
        speed = number;
    }
    if (permanent_) logError("Permanent not Supported in this Version", TCSI::TL_ERROR);
    send(static_cast<uint32_t>(static_cast<int64_t>(speed)), windowName_, useBrake_);
    succeed();
}

}  // namespace UMSI
