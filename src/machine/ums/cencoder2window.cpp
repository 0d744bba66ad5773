/*
 * Carries each crossing of one encoder edge from the position point's context to the object's own
 * thread and tells the watching windows there. onEdge stamps, counts and posts an event; takeEvent
 * counts it again on arrival, and the two counts decide which windows are old enough to hear of
 * it. The edge's interrupt is on only while a window is subscribed. The window list has no lock,
 * so subscribe and takeEvent must not run at the same time.
 */
#include "ums/cencoder2window.h"

#include <algorithm>
#include <atomic>

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "iopi/idigitaloutput.h"
#include "platform/clock.h"
#include "ums/cmanager2encoder.h"
#include "ums/cwindowencodermanager.h"
#include "ums/umstrace.h"

namespace UMS {

namespace {
// Limit in microseconds for both the waiting time in the queue and the time spent telling the
// windows; exactly 1000 is not yet traced.
constexpr int64_t kDelayTraceUs = 1000;
// The first negative sending delay of the process is an error, later ones warnings.
std::atomic<bool> gNegativeDelaySeen{false};
}  // namespace

CEncoder2Window::CEncoder2Window(int32_t edge, CWindowEncoderManager* manager, OMThread* thread)
    : OMReactive(thread),
      edge_(edge),
      forward_(new evUMSEncoder(edge, true)),
      backward_(new evUMSEncoder(edge, false)),
      manager_(manager) {
    TQX_CHECK(thread != nullptr && thread != OMMainThread::instance(false));
    const uint64_t now = platform::clock::counter();
    forward_->stampUs.store(now);
    backward_->stampUs.store(now);
}

CEncoder2Window::~CEncoder2Window() {
    // Crossings still queued are taken back before the object goes.
    if (OMThread* thread = getThread()) thread->cancelEvents(this);
    // Released only after the queue has been cleared, because a queued crossing refers to one of
    // these two events.
    forward_->release();
    backward_->release();
}

bool CEncoder2Window::startBehavior() {
    TQX_CHECK(getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

void CEncoder2Window::onEdge(bool forward) {
    evUMSEncoder* event = forward ? forward_ : backward_;
    event->stampUs.store(platform::clock::counter(), std::memory_order_relaxed);
    // Counted before the post, since the other thread may take the event at once. A count made
    // later could let a window subscribing in between be told of an older crossing. A refused post
    // takes the count back.
    posted_.fetch_add(1);
    if (!event->post(*this)) posted_.fetch_sub(1);
}

void CEncoder2Window::subscribe(CManager2Encoder* window, bool add) {
    if (add) {
        if (windows_.empty()) {
            interruptEnabled_.store(true, std::memory_order_release);
            manager_->registerInterruptOnEdge(edge_);
        }
        // With 7 crossings posted and 5 taken, the new window stores 7: crossings 6 and 7 pass it
        // by and 8 is the first it hears of.
        windows_.emplace_back(window, posted_.load());
        return;
    }
    // Takes out one entry at most, so a window added twice must be removed twice; an unknown
    // window changes nothing.
    auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& e) { return e.first == window; });
    if (it == windows_.end()) return;
    windows_.erase(it);
    if (windows_.empty()) {
        interruptEnabled_.store(false, std::memory_order_release);
        manager_->unregisterInterruptOnEdge(edge_);
    }
}

int CEncoder2Window::takeEvent(IExfEvent* event) {
    if (!event->isTypeOf(evUMSEncoder_id)) return OMReactive::takeEvent(event);
    auto* edgeEvent = static_cast<evUMSEncoder*>(event);
    // The stamp first: a later crossing may stamp the event again meanwhile.
    const uint64_t stamp = edgeEvent->stampUs.load();
    const uint64_t start = platform::clock::counter();
    if (probe_ != nullptr) probe_->setValue(1);
    const bool forward = edgeEvent->forward.load();
    // Counted even when the manager is not synchronised and no window is told, otherwise the
    // number would fall behind posted_.
    const uint64_t crossing = ++taken_;
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_IN,
              "consumeEvent on Edge " + std::to_string(edge_) + " direction: " + std::to_string(forward));
    }
    if (manager_->isSynchronised()) {
        // A window may leave while it is told: walk a copy.
        const auto windows = windows_;
        for (const auto& [window, addedAfter] : windows)
            if (crossing > addedAfter) window->onEdge(edge_, forward);
    }
    const uint64_t end = platform::clock::counter();
    const int64_t processing = static_cast<int64_t>(end - start);
    // Both are made signed before subtracting: a stamp of 5000 and a start of 4990 give -10, not a
    // huge unsigned number, and reach the branch for negative delays.
    const int64_t delay = static_cast<int64_t>(start) - static_cast<int64_t>(stamp);
    if (processing > kDelayTraceUs && trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, " Delay on CWindow2Encoder::consumeEvent: " + std::to_string(processing) + " us");
    }
    if (delay > kDelayTraceUs && trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO,
              " Delay on CWindow2Encoder::sendEvent: " + std::to_string(delay) + " us. Pos: " + std::to_string(edge_));
    } else if (delay < 0) {
        const int32_t level = gNegativeDelaySeen.exchange(true) ? TCSI::TL_WARNING : TCSI::TL_ERROR;
        trace(level, " Fehler bei der Berechnung " + std::to_string(delay) + " us. Pos: " + std::to_string(edge_));
    }
    if (probe_ != nullptr) probe_->setValue(0);
    return Consumed;
}

}  // namespace UMS
