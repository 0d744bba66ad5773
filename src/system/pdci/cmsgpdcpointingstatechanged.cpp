#include "pdci/cmsgpdcpointingstatechanged.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "msgi/imsgreceiverlist.h"

namespace PDCI {

namespace {
// Changed only inside the delivery, under the channel lock; read from any thread.
std::atomic<int32_t> gLastX{0};
std::atomic<int32_t> gLastY{0};
std::atomic<bool> gPointerDown{false};
CMsgPDCPointingStateChanged* gPendingMove = nullptr;  // one reference held

// Positions are any 32-bit values: their differences and sums saturate.
int32_t saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

void CMsgPDCPointingStateChanged::accept(MSGI::IMsgReceiver* receiver) {
    {
        std::lock_guard<std::mutex> guard(readLock_);
        read_ = true;
    }
    static_cast<CMsgPDCPointingStateChangedReceiver*>(receiver)->onMsgPDCPointingStateChanged(*this);
}

bool CMsgPDCPointingStateChanged::mergeInto(CMsgPDCPointingStateChanged& pending) {
    std::lock_guard<std::mutex> guard(pending.readLock_);
    if (pending.read_) return false;
    pending.positionX_ = positionX_;
    pending.positionY_ = positionY_;
    pending.deltaX_ = saturated(int64_t{pending.deltaX_} + deltaX_);
    pending.deltaY_ = saturated(int64_t{pending.deltaY_} + deltaY_);
    return true;
}

bool CMsgPDCPointingStateChanged::deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) {
    if (action_ == Released || action_ == Pressed) gPointerDown.store(action_ == Pressed);
    deltaX_ = saturated(int64_t{positionX_} - gLastX.load());
    deltaY_ = saturated(int64_t{positionY_} - gLastY.load());
    bool merged = false;
    if (action_ == Moved && gPendingMove != nullptr) {
        // Finished with by every receiver, or already being read: a new move follows.
        if (gPendingMove->getReferenceCount() == 1 || !mergeInto(*gPendingMove)) {
            gPendingMove->release();
            gPendingMove = nullptr;
        } else {
            merged = true;
        }
    }
    if (action_ == Moved && gPendingMove == nullptr) {
        // A receiver that reads the message otherwise than through its typed
        // handler (a recorder, the host) could read it while a move is merged
        // in: such a move is never merged into.
        for (size_t i = 0; i < list.size(); ++i) {
            if (dynamic_cast<CMsgPDCPointingStateChangedReceiver*>(list.at(i)) == nullptr) read_ = true;
        }
        gPendingMove = this;
        addRef();
    }
    gLastX.store(positionX_);
    gLastY.store(positionY_);
    if (merged) return true;
    return list.deliver(this, target);
}

void CMsgPDCPointingStateChanged::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Action", action_, SERI::kMayBeLeftOut);
    MSGI::addAttribute(context, "Button", button_, SERI::kMayBeLeftOut);
    MSGI::addAttribute(context, "PositionX", positionX_, SERI::kMayBeLeftOut);
    MSGI::addAttribute(context, "PositionY", positionY_, SERI::kMayBeLeftOut);
}

int32_t CMsgPDCPointingStateChanged::getLastPositionX() { return gLastX.load(); }
int32_t CMsgPDCPointingStateChanged::getLastPositionY() { return gLastY.load(); }
bool CMsgPDCPointingStateChanged::isPointerDown() { return gPointerDown.load(); }

void CMsgPDCPointingStateChanged::resetForTest() {
    if (gPendingMove != nullptr) gPendingMove->release();
    gPendingMove = nullptr;
    gLastX.store(0);
    gLastY.store(0);
    gPointerDown.store(false);
}

}  // namespace PDCI
