/*
 * Tells receivers that the shaft entered or left a window, and manages which receivers belong to
 * which window. A receiver joins through registerWindow, which subscribes it to the channel and
 * then either registers the window or replays its last state. For a message, admit decides on
 * delivery and accept calls the handler. Separately, each message object links itself into one
 * global list from construction to destruction, so that dumpPending can name the messages in use.
 * That list has its own lock, and each receiver guards its set of joined names with another.
 */
#include "umsi/cmsgumspositionwindowreached.h"

#include <atomic>
#include <vector>

#include "tcsi/ctracesource.h"
#include "umsi/cmsgumspositionregisterwindow.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/umsitrace.h"

namespace UMSI {

namespace {
constexpr int32_t kDelayTraceUs = 10000;

// The window messages in use, linked for the pending-message dump.
std::mutex gInUseLock;
// Head of a doubly linked list, null when no message is in use; guarded by gInUseLock.
CMsgUMSPositionWindowReached* gInUse = nullptr;
// Set while more messages are in use than receivers exist (traced once per excess).
std::atomic<bool> gOverloaded{false};

// Passes the window's slot along with the name. The callers subscribe or unsubscribe first, and
// the slot outlives its last receiver, so it can be found in both cases.
void sendRegister(const std::string& windowName, bool add) {
    CMsgUMSPositionRegisterWindow::CMsgUMSPositionRegisterWindowSender sender;
    sender.send(windowName, add, CMsgUMSPositionWindowReached::findSlot(windowName));
}
}  // namespace

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReached() { link(); }

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReached(const std::string& windowName, bool inWindow,
                                                           int32_t direction, int32_t windowTimeUs,
                                                           CWindow2ReceiverList* list)
    : inWindow_(inWindow), direction_(direction), windowTimeUs_(windowTimeUs), list_(list) {
    if (list_ == nullptr) windowName_ = windowName;
    // Linked last, once the fields are set, because another thread may read them in dumpPending as
    // soon as the message is in the list.
    link();
}

CMsgUMSPositionWindowReached::~CMsgUMSPositionWindowReached() { unlink(); }

void CMsgUMSPositionWindowReached::link() {
    std::lock_guard<std::mutex> guard(gInUseLock);
    nextInUse_ = gInUse;
    if (gInUse != nullptr) gInUse->prevInUse_ = this;
    gInUse = this;
}

void CMsgUMSPositionWindowReached::unlink() {
    std::lock_guard<std::mutex> guard(gInUseLock);
    // No predecessor means this message is the head, so the head itself moves on. With A, B, C
    // linked, removing A makes B the head, while removing B joins A and C.
    if (prevInUse_ != nullptr) {
        prevInUse_->nextInUse_ = nextInUse_;
    } else {
        gInUse = nextInUse_;
    }
    if (nextInUse_ != nullptr) nextInUse_->prevInUse_ = prevInUse_;
}

const std::string& CMsgUMSPositionWindowReached::getWindowName() const {
    // The message's own name wins if it has one; the slot's key serves a message built with a
    // handle, whose own name stays empty.
    return list_ != nullptr && windowName_.empty() ? list_->getKey() : windowName_;
}

void CMsgUMSPositionWindowReached::describeAttributes(SERI::ISerContext& context) {
    MSGI::addDerivedAttribute(context, "WindowName", windowName_, getWindowName());
    MSGI::addAttribute(context, "InWindow", inWindow_);
    MSGI::addAttribute(context, "Direction", direction_);
    MSGI::addAttribute(context, "WindowTimeUs", windowTimeUs_);
}

void CMsgUMSPositionWindowReached::accept(MSGI::IMsgReceiver* receiver) {
    const int32_t delay = getAge();
    // Exactly 10000 µs is not traced. The division drops the remainder, so a delay of 12900 µs is
    // reported as 12 ms.
    if (delay > kDelayTraceUs) {
        trace(TCSI::TL_INFO,
              "CMsgUMSPositionWindowReached: " + getWindowName() + " delayed: " + std::to_string(delay / 1000) + " ms");
    }
    static_cast<CMsgUMSPositionWindowReachedReceiver*>(receiver)->onMsgUMSPositionWindowReached(*this);
}

MSGI::Admission CMsgUMSPositionWindowReached::admit() {
    // A message with a handle skips the lookup, since a handle exists only for a window that was
    // registered. A window whose receivers have all left still has its slot and is not refused
    // here.
    if (list_ == nullptr && findSlot(getWindowName()) == nullptr) return MSGI::Admission::Refuse;
    // More messages in use than receivers exist means the receivers do not keep
    // up (or messages came by name): reported once, delivered all the same.
    if (getReceiverCount() < getPoolUsedCount()) {
        // The exchange returns the previous value, so when several threads find the excess at once
        // only one of them traces it.
        if (!gOverloaded.exchange(true)) {
            TCSI::CTraceSource& source = trace.source();
            // Raised before tracing so that both the error and the dump get through a lower
            // threshold; a higher one is left as it is.
            if (source.getThreshold() < TCSI::TL_ERROR) source.setThreshold(TCSI::TL_ERROR);
            trace(TCSI::TL_ERROR, "There are more Messages Pending than Receivers registered on " + getWindowName());
            dumpPending(source);
        }
    } else {
        // Ends the excess, so that the next one is traced again.
        gOverloaded.store(false);
    }
    return MSGI::Admission::Deliver;
}

void CMsgUMSPositionWindowReached::traceSend(TCSI::CTraceSource& source) {
    IMessage::traceSend(source);
    if (source.isTraceEnabled(TCSI::TL_INFO)) dumpPending(source);
}

void CMsgUMSPositionWindowReached::dumpPending(TCSI::CTraceSource& source) {
    // The dump is written at the threshold's own level, so it follows whatever detail the source
    // currently shows.
    const int32_t level = source.getThreshold();
    if (!source.isTraceEnabled(level)) return;
    // The text is collected under the lock and traced after its release. The mutex is not
    // recursive, so a message of this class created or destroyed while tracing would otherwise
    // block on it in link or unlink.
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> guard(gInUseLock);
        for (CMsgUMSPositionWindowReached* m = gInUse; m != nullptr; m = m->nextInUse_) {
            lines.push_back(" - Msg " + std::to_string(m->getSerialNumber()) + " WindowName: " + m->getWindowName() +
                            " Dir: " + std::to_string(m->direction_) + " In: " + (m->inWindow_ ? "1" : "0"));
        }
    }
    source.trace(level, "Pending Messages: ");
    for (const std::string& line : lines) source.trace(level, line);
}

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::~CMsgUMSPositionWindowReachedReceiver() {
    unregisterWindow("");
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::registerWindow(const std::string& windowName,
                                                                                        uint32_t minWindowTimeUs) {
    // The result tells whether this call really joined the receiver, how many receivers the window
    // had before, and the last state if there is one. Joining a window twice leaves changed false,
    // so nothing is registered or replayed again.
    const auto joined = subscribe(windowName);
    if (joined.changed) {
        std::lock_guard<std::mutex> guard(joinedLock_);
        joined_.insert(windowName);
    }
    // Sent after the channel's lock is released.
    if (joined.changed && joined.before == 0) {
        // Only the step from 0 to 1 receivers registers the window; a state kept from earlier
        // receivers is not replayed then.
        sendRegister(windowName, true);
    } else if (joined.changed && joined.last) {
        CMsgUMSPositionWindowReachedSender sender;
        // Addressed to this receiver alone, as the others have already had this state.
        sender.send(windowName, joined.last->inWindow, joined.last->direction, joined.last->windowTimeUs, this);
    }
    // Also sent when the receiver had joined before, so a repeated call can change the minimum
    // time; 0 leaves it untouched.
    if (minWindowTimeUs != 0) setMinWindowTime(windowName, minWindowTimeUs);
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::setMinWindowTime(const std::string& windowName,
                                                                                          uint32_t minWindowTimeUs) {
    CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeSender sender;
    sender.send(minWindowTimeUs, windowName, true);
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::unregisterWindow(
    const std::string& windowName) {
    if (!windowName.empty()) {
        leave(windowName);
        return;
    }
    std::set<std::string> names;
    {
        std::lock_guard<std::mutex> guard(joinedLock_);
        // The set is emptied under the lock and walked outside it: leave takes the same
        // non-recursive lock and erases from joined_, which would block here and disturb the loop.
        names.swap(joined_);
    }
    for (const std::string& name : names) leave(name);
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::leave(const std::string& windowName) {
    const auto left = subscribe(windowName, false);
    {
        std::lock_guard<std::mutex> guard(joinedLock_);
        joined_.erase(windowName);
    }
    // A count of 1 before leaving means this was the last receiver. Leaving a window that was not
    // joined changes nothing and sends nothing.
    if (left.changed && left.before == 1) sendRegister(windowName, false);
}

}  // namespace UMSI

// Matches the extern template declaration in the header, which keeps other units from
// instantiating the channel; without this line they would fail to link.
template class MSGI::TMsgChannel<std::string, UMSI::CWindowState, true>;
