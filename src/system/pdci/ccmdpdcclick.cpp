#include "pdci/ccmdpdcclick.h"

#include "cmdi/icmdfactory.h"
#include "platform/slowdown.h"
#include "seri/attributes.h"

namespace PDCI {

void CCmdPDCClick::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName, []() -> CMDI::ICmd* { return new CCmdPDCClick(); });
}

CCmdPDCClick::~CCmdPDCClick() { forgetRelease(); }

void CCmdPDCClick::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Button", button_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "PositionX", positionX_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "PositionY", positionY_, SERI::kMayBeLeftOut);
}

void CCmdPDCClick::execute() {
    send(CMsgPDCPointingStateChanged::Pressed, button_, positionX_, positionY_);
    forgetRelease();
    release_ = new CMsgPDCPointingStateChanged(CMsgPDCPointingStateChanged::Released, button_, positionX_, positionY_);
    release_->addRef();
    send(release_);
    waitedMs_ = 0;
    succeedOnceTaken();
}

void CCmdPDCClick::onTimeout() {
    if (release_ != nullptr) succeedOnceTaken();
}

void CCmdPDCClick::succeedOnceTaken() {
    // Every receiver reads the press before the release: the click's own reference is the last.
    if (release_->getReferenceCount() > 1 && waitedMs_ < kMostWaitMs * platform::kSlowdown) {
        waitedMs_ += kLookMs;
        waitFor(kLookMs);
        return;
    }
    forgetRelease();
    succeed();
}

void CCmdPDCClick::forgetRelease() {
    if (release_ == nullptr) return;
    release_->release();
    release_ = nullptr;
}

}  // namespace PDCI
