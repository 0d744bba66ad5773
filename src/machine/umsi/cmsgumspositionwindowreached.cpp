#include "umsi/cmsgumspositionwindowreached.h"

#include "fatal/assertionfailed.h"
#include "umsi/umsitrace.h"

namespace UMSI {

namespace {
constexpr int32_t kDelayTraceUs = 10000;
}  // namespace

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReached(const std::string& windowName, bool inWindow,
                                                           int32_t direction, int32_t windowTimeUs,
                                                           CWindow2ReceiverList* list)
    : inWindow_(inWindow), direction_(direction), windowTimeUs_(windowTimeUs), list_(list) {
    if (list_ == nullptr) windowName_ = windowName;
}

const std::string& CMsgUMSPositionWindowReached::getWindowName() const {
    return list_ != nullptr && windowName_.empty() ? list_->getKey() : windowName_;
}

void CMsgUMSPositionWindowReached::describeAttributes(SERI::ISerContext& context) {
    if (list_ != nullptr && windowName_.empty()) windowName_ = list_->getKey();
    MSGI::addAttribute(context, "WindowName", windowName_);
    MSGI::addAttribute(context, "InWindow", inWindow_);
    MSGI::addAttribute(context, "Direction", direction_);
    MSGI::addAttribute(context, "WindowTimeUs", windowTimeUs_);
}

void CMsgUMSPositionWindowReached::accept(MSGI::IMsgReceiver* receiver) {
    const int32_t delay = getAge();
    if (delay > kDelayTraceUs) {
        trace(TCSI::TL_INFO,
              "CMsgUMSPositionWindowReached: " + getWindowName() + " delayed: " + std::to_string(delay / 1000) + " ms");
    }
    static_cast<CMsgUMSPositionWindowReachedReceiver*>(receiver)->onMsgUMSPositionWindowReached(*this);
}

MSGI::Admission CMsgUMSPositionWindowReached::admit() {
    if (list_ == nullptr && findSlot(getWindowName()) == nullptr) return MSGI::Admission::Refuse;
    // More messages in use than receivers exist means the receivers cannot keep up.
    if (getReceiverCount() < getPoolUsedCount()) {
        // The record is written whatever the threshold was.
        if (trace.source().getThreshold() < TCSI::TL_ERROR) trace.source().setThreshold(TCSI::TL_ERROR);
        trace(TCSI::TL_ERROR, "There are more Messages Pending than Receivers registered on " + getWindowName());
        TQX_FATAL();
    }
    return MSGI::Admission::Deliver;
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::registerWindow(const std::string& windowName,
                                                                                        uint32_t) {
    const auto joined = subscribe(windowName);
    // The first receiver would make the main drive watch the window; no main
    // drive is part of this build, so the registration is only recorded.
    if (joined.changed && joined.before > 0 && joined.last) {
        CMsgUMSPositionWindowReachedSender sender;
        sender.send(windowName, joined.last->inWindow, joined.last->direction, joined.last->windowTimeUs, this);
    }
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::unregisterWindow(
    const std::string& windowName) {
    if (windowName.empty()) {
        channel().unsubscribeAll(this);
    } else {
        subscribe(windowName, false);
    }
}

}  // namespace UMSI
