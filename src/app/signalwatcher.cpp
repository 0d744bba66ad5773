#include "app/signalwatcher.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>

namespace APP {

namespace {

// Set by the handler when a signal reaches a thread that does not block it
// (a thread the program did not make); the watcher picks it up.
std::atomic<int> gPending{0};

void onSignal(int) { gPending.fetch_add(1); }

sigset_t watchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}
}  // namespace

CSignalWatcher::CSignalWatcher(Handler handler) : handler_(handler) {
    // A disposition inherited as ignored would discard the signals before they
    // could be waited for; a handler also covers threads that do not block them.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    const sigset_t set = watchedSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    thread_ = std::thread([this] { run(); });
}

CSignalWatcher::~CSignalWatcher() { stop(); }

void CSignalWatcher::stop() {
    stopping_.store(true);
    if (thread_.joinable()) thread_.join();
}

void CSignalWatcher::run() {
    const sigset_t set = watchedSignals();
    const timespec period{0, 100 * 1000 * 1000};
    while (!stopping_.load()) {
        const bool waited = sigtimedwait(&set, nullptr, &period) > 0;
        const bool caught = gPending.exchange(0) > 0;
        if ((waited || caught) && !stopping_.load()) handler_();
    }
}

}  // namespace APP
