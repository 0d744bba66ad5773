#include "ttang1/cdynamicffx.h"

#include "seri/attributes.h"
#include "tcsi/cpackagetrace.h"

namespace TTANG1 {

namespace {

TCSI::CPackageTrace ffxTrace{"TTANG1_DynamicFFX", TCSI::TL_WARNING};

}  // namespace

void CDynamicFFX::describeAttributes(SERI::ISerContext& context) { SERI::addAttribute(context, "Factor", factor_); }

void CDynamicFFX::activate() { registerWindow(kWindow, 0); }

void CDynamicFFX::deactivate() {
    FFXI::CMsgFFXSetMaxTraversingRangeMm::CMsgFFXSetMaxTraversingRangeMmReceiver::detachFromChannel();
    FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmReceiver::detachFromChannel();
}

void CDynamicFFX::onMsgFFXSetWorkFeedMm(const FFXI::CMsgFFXSetWorkFeedMm& message) { pending_ = message.getFeedMm(); }

void CDynamicFFX::onMsgFFXSetMaxTraversingRangeMm(const FFXI::CMsgFFXSetMaxTraversingRangeMm& message) {
    stroke_ = message.getMaxStroke();
}

void CDynamicFFX::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    if (message.isInWindow()) shift();
}

void CDynamicFFX::shift() {
    const double last = last_, next = next_;
    old_ = last - next;
    last_ = actual_ - next;
    next_ = actual_ + pending_;
    auto writer = ffxTrace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get())
        *w << "FFX Next: " << next_ << " Actual: " << actual_ << " Last: " << last_ << " Old: " << old_;
    pending_ = 0.0;
}

}  // namespace TTANG1
