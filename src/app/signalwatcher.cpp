#include "app/signalwatcher.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>

namespace APP {

namespace {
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
    // could be waited for.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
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
        if (sigtimedwait(&set, nullptr, &period) > 0 && !stopping_.load()) handler_();
    }
}

}  // namespace APP
