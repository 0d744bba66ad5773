#include "uuiwin32/cservedwindow.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

#include "bti/itypedwriter.h"
#include "display/headlessdisplay.h"
#include "platform/slowdown.h"
#include "platform/thread.h"
#include "uuiwin32/uuiwin32trace.h"

namespace UUIWin32 {

using display::DisplayEvent;
using Clock = std::chrono::steady_clock;

// One window and its thread; everything but the wake under the threads' lock.
struct CServedWindow::Shared {
    std::unique_ptr<display::HostWindow> handed;  // a window handed over whole
    bool opened = false;                          // the factory has returned
    bool serving = false;                         // the thread serves the window
    bool givenUp = false;                         // nobody waits: the window closes when its call returns
    bool closing = false;                         // the window is no longer used
    bool closed = false;
    std::function<void(display::HostWindow&)> call;
    uint64_t handedCalls = 0;
    uint64_t servedCalls = 0;
    // What the calls answer, read once they are served.
    bool created = false;
    std::optional<std::pair<int32_t, int32_t>> desktop;
    std::pair<int32_t, int32_t> position{0, 0};
    DisplayEvent event;
    std::optional<DisplayEvent> polled;
    // When a wake was sent that no wait or poll has taken yet.
    std::optional<Clock::time_point> wokenAt;
    // The window that wakes reach, while it is open, and whether one is sent that no wait or poll
    // has taken yet.
    std::mutex wakeLock;
    display::HostWindow* wakeable = nullptr;
    std::atomic<bool> wakeSent{false};
};

namespace {

// The threads that open and serve windows. Never freed: an abandoned one may still end while the
// process exits.
struct Threads {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::unique_ptr<platform::Thread>> threads;
    bool stopWaiting = false;
    Clock::time_point stoppedAt;
    int32_t endWaitMs = CServedWindow::kEndWaitMs * platform::kSlowdown;
};
Threads& threads() {
    static Threads* all = new Threads();
    return *all;
}

// Waits until done; once the end is asked for, at most the end's wait from the time since when
// done is due (none: not due yet) or the request, whichever came later. False when it did not come.
template <class Done, class Due>
bool awaitBounded(std::unique_lock<std::mutex>& guard, Done done, Due due) {
    Threads& all = threads();
    while (!done()) {
        const std::optional<Clock::time_point> since = due();
        if (!all.stopWaiting || !since) {
            all.changed.wait(guard);
            continue;
        }
        const Clock::time_point until = std::max(*since, all.stoppedAt) + std::chrono::milliseconds(all.endWaitMs);
        if (all.changed.wait_until(guard, until) == std::cv_status::timeout) return done();
    }
    return true;
}

// The thread of one window: opens it, then hands it over or serves its calls until it is no
// longer used or given up, and closes it.
void openAndServe(const std::shared_ptr<CServedWindow::Shared>& s, const CServedWindow::Factory& factory) {
    std::unique_ptr<display::HostWindow> window = factory ? factory() : nullptr;
    Threads& all = threads();
    std::unique_lock<std::mutex> guard(all.lock);
    s->opened = true;
    all.changed.notify_all();
    if (!s->givenUp && (window == nullptr || !window->servedApart())) {
        s->handed = std::move(window);
        return;
    }
    if (!s->givenUp) {
        s->serving = true;
        {
            std::lock_guard<std::mutex> wakes(s->wakeLock);
            s->wakeable = window.get();
        }
        for (;;) {
            all.changed.wait(guard, [&] { return s->handedCalls > s->servedCalls || s->closing || s->givenUp; });
            if (s->handedCalls == s->servedCalls) break;
            std::function<void(display::HostWindow&)> call = std::move(s->call);
            guard.unlock();
            call(*window);
            guard.lock();
            ++s->servedCalls;
            all.changed.notify_all();
            if (s->givenUp) break;
        }
        guard.unlock();
        std::lock_guard<std::mutex> wakes(s->wakeLock);
        s->wakeable = nullptr;
    } else {
        guard.unlock();
    }
    window.reset();
    guard.lock();
    s->closed = true;
    all.changed.notify_all();
}

std::unique_ptr<display::HostWindow> headlessAtTheEnd() {
    trace(TCSI::TL_INFO, "The run's end came before the window opened: it ends headless");
    return std::make_unique<display::HeadlessDisplay>(display::HeadlessDisplay::Ticks::RealTime);
}

}  // namespace

std::unique_ptr<display::HostWindow> CServedWindow::open(const Factory& factory) {
    Threads& all = threads();
    auto shared = std::make_shared<Shared>();
    std::unique_lock<std::mutex> guard(all.lock);
    if (all.stopWaiting) {
        guard.unlock();
        return headlessAtTheEnd();
    }
    // Ended threads are joined; a given-up one that still runs stays listed for the end's wait.
    std::erase_if(all.threads, [](const std::unique_ptr<platform::Thread>& thread) {
        if (!thread->hasEnded()) return false;
        thread->join(-1);
        return true;
    });
    auto thread =
        std::make_unique<platform::Thread>([shared, factory] { openAndServe(shared, factory); }, 0, "WinOpen");
    if (!thread->isValid()) {
        guard.unlock();
        return factory ? factory() : nullptr;
    }
    thread->resume();
    all.threads.push_back(std::move(thread));
    all.changed.wait(guard, [&] { return shared->opened || all.stopWaiting; });
    if (!shared->opened) {
        shared->givenUp = true;
        guard.unlock();
        return headlessAtTheEnd();
    }
    if (!shared->serving) return std::move(shared->handed);
    return std::unique_ptr<CServedWindow>(new CServedWindow(shared));
}

void CServedWindow::stopWaiting(bool stop) {
    Threads& all = threads();
    std::lock_guard<std::mutex> guard(all.lock);
    all.stopWaiting = stop;
    all.stoppedAt = Clock::now();
    all.changed.notify_all();
}

void CServedWindow::setEndWait(int32_t ms) {
    Threads& all = threads();
    std::lock_guard<std::mutex> guard(all.lock);
    all.endWaitMs = ms;
    all.changed.notify_all();
}

bool CServedWindow::awaitThreads(int32_t ms) {
    Threads& all = threads();
    std::vector<std::unique_ptr<platform::Thread>> listed;
    {
        std::lock_guard<std::mutex> guard(all.lock);
        listed.swap(all.threads);
    }
    // Joined without the lock, which a thread takes to hand its window over.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::vector<std::unique_ptr<platform::Thread>> running;
    for (std::unique_ptr<platform::Thread>& thread : listed) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (!thread->join(static_cast<int32_t>(std::max<int64_t>(0, left.count()))))
            running.push_back(std::move(thread));
    }
    const bool ended = running.empty();
    std::lock_guard<std::mutex> guard(all.lock);
    for (std::unique_ptr<platform::Thread>& thread : running) all.threads.push_back(std::move(thread));
    return ended;
}

CServedWindow::CServedWindow(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

CServedWindow::~CServedWindow() {
    Threads& all = threads();
    std::unique_lock<std::mutex> guard(all.lock);
    shared_->closing = true;
    all.changed.notify_all();
    // A window given up closes on its thread when the library lets the call go.
    const Clock::time_point asked = Clock::now();
    if (!givenUp_.load())
        awaitBounded(
            guard, [&] { return shared_->closed; }, [&] { return std::optional(asked); });
}

bool CServedWindow::serve(const char* name, std::function<void(display::HostWindow&)> call, Takes takes) {
    if (givenUp_.load()) return false;
    Threads& all = threads();
    std::unique_lock<std::mutex> guard(all.lock);
    Shared& s = *shared_;
    if (takes != Takes::Nothing) {
        // A wake from now on is one the call takes.
        s.wakeSent.store(false);
        s.wokenAt.reset();
    }
    s.call = std::move(call);
    const uint64_t mine = ++s.handedCalls;
    all.changed.notify_all();
    // A wait is due to return once a wake was sent; any other call at once.
    const std::optional<Clock::time_point> handed = Clock::now();
    auto due = [&] { return takes == Takes::Input ? s.wokenAt : handed; };
    if (awaitBounded(
            guard, [&] { return s.servedCalls >= mine; }, due))
        return true;
    s.givenUp = true;
    all.changed.notify_all();
    const int32_t waited = all.endWaitMs;
    guard.unlock();
    giveUp();
    auto writer = trace.writer(TCSI::TL_WARNING);
    if (BTI::ITypedWriter* w = writer.get())
        *w << "The window's library has not returned from " << name << " within " << waited
           << " ms of the run's end: the window is given up and the end goes on headless";
    return false;
}

void CServedWindow::giveUp() {
    auto headless = std::make_unique<display::HeadlessDisplay>(display::HeadlessDisplay::Ticks::RealTime);
    if (created_) headless->create(title_, width_, height_, x_, y_);
    if (tickPeriodMs_ != 0) headless->startTicks(tickPeriodMs_);
    headless->wantTick(wantedTicks_);
    fallback_ = std::move(headless);
    // Wakes from other threads reach the headless display from now on.
    givenUp_.store(true);
}

bool CServedWindow::create(const std::string& title, int32_t width, int32_t height, int32_t x, int32_t y) {
    title_ = title;
    width_ = width;
    height_ = height;
    x_ = x;
    y_ = y;
    created_ = true;
    Shared* s = shared_.get();
    if (givenUp_.load()) return fallback_->create(title, width, height, x, y);
    if (serve("create", [s, title, width, height, x, y](display::HostWindow& window) {
            s->created = window.create(title, width, height, x, y);
        }))
        return s->created;
    return true;  // the headless display is made to this size
}

std::optional<std::pair<int32_t, int32_t>> CServedWindow::desktopSize() {
    Shared* s = shared_.get();
    if (serve("desktopSize", [s](display::HostWindow& window) { s->desktop = window.desktopSize(); }))
        return s->desktop;
    return fallback_->desktopSize();
}

std::pair<int32_t, int32_t> CServedWindow::position() {
    Shared* s = shared_.get();
    if (serve("position", [s](display::HostWindow& window) { s->position = window.position(); })) return s->position;
    return fallback_->position();
}

void CServedWindow::present(const display::Area& area, const uint32_t* pixels, int32_t stride) {
    if (serve("present", [area, pixels, stride](display::HostWindow& window) { window.present(area, pixels, stride); }))
        return;
    fallback_->present(area, pixels, stride);
}

DisplayEvent CServedWindow::wait() {
    if (givenUp_.load()) return fallback_->wait();
    Shared* s = shared_.get();
    const uint32_t ticks = wantedTicks_;
    if (serve(
            "wait",
            [s, ticks](display::HostWindow& window) {
                window.wantTick(ticks);
                s->event = window.wait();
            },
            Takes::Input))
        return s->event;
    // The loop comes round to the headless display.
    return DisplayEvent::of(DisplayEvent::Kind::Wake);
}

std::optional<DisplayEvent> CServedWindow::poll() {
    if (givenUp_.load()) return fallback_->poll();
    Shared* s = shared_.get();
    const uint32_t ticks = wantedTicks_;
    if (serve(
            "poll",
            [s, ticks](display::HostWindow& window) {
                window.wantTick(ticks);
                s->polled = window.poll();
            },
            Takes::Wakes))
        return s->polled;
    return std::nullopt;
}

void CServedWindow::wake() {
    // One wake at a time: a display server that stopped answering is sent no more of them.
    if (!givenUp_.load() && !shared_->wakeSent.exchange(true)) {
        {
            Threads& all = threads();
            std::lock_guard<std::mutex> guard(all.lock);
            shared_->wokenAt = Clock::now();
            all.changed.notify_all();
        }
        std::lock_guard<std::mutex> wakes(shared_->wakeLock);
        if (shared_->wakeable != nullptr) shared_->wakeable->wake();
    }
    if (givenUp_.load()) fallback_->wake();
}

void CServedWindow::setCursor(display::Cursor cursor) {
    if (serve("setCursor", [cursor](display::HostWindow& window) { window.setCursor(cursor); })) return;
    fallback_->setCursor(cursor);
}

void CServedWindow::captureMouse(bool on) {
    if (serve("captureMouse", [on](display::HostWindow& window) { window.captureMouse(on); })) return;
    fallback_->captureMouse(on);
}

void CServedWindow::startTicks(uint32_t periodMs) {
    tickPeriodMs_ = periodMs;
    if (serve("startTicks", [periodMs](display::HostWindow& window) { window.startTicks(periodMs); })) return;
    fallback_->startTicks(periodMs);
}

void CServedWindow::wantTick(uint32_t ticks) {
    // Handed over with the next wait or poll.
    wantedTicks_ = ticks;
    if (givenUp_.load()) fallback_->wantTick(ticks);
}

}  // namespace UUIWin32
