#include "app/signalwatcher.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdint>

namespace APP {

namespace {

// Set by the handler when a signal reaches a thread that does not block it
// (a thread the program did not make); the watcher picks it up.
std::atomic<int> gPending{0};
std::atomic<int> gPendingScreen{0};
std::atomic<int> gWakeFd{-1};

void onSignal(int signal) {
    (signal == SIGUSR1 ? gPendingScreen : gPending).fetch_add(1);
    const int fd = gWakeFd.load();
    const uint64_t one = 1;
    if (fd >= 0) (void)!::write(fd, &one, sizeof one);  // async-signal-safe
}

sigset_t watchedSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR1);
    return set;
}

// The handler of the three signals (async-signal-safe).
void handleWatched(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGUSR1}) sigaction(signal, &action, nullptr);
}

// A child forked by a library (to start a helper) is no watched program: the signals end it as
// they end any process, whatever it was doing when it was forked. Async-signal-safe calls only.
void releaseSignalsInChild() {
    handleWatched(SIG_DFL);
    const sigset_t set = watchedSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}
}  // namespace

CSignalWatcher::CSignalWatcher(Handler handler, Handler screenHandler)
    : handler_(handler), screenHandler_(screenHandler) {
    const sigset_t set = watchedSignals();
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    gWakeFd.store(wakeFd_);
    // A disposition inherited as ignored would discard the signals before they
    // could be read; a handler also covers threads that do not block them.
    handleWatched(onSignal);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    static const bool childReleased = ::pthread_atfork(nullptr, nullptr, releaseSignalsInChild) == 0;
    (void)childReleased;
    signalFd_ = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    thread_ = std::thread([this] { run(); });
}

CSignalWatcher::~CSignalWatcher() {
    stop();
    gWakeFd.store(-1);
    if (signalFd_ >= 0) ::close(signalFd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

void CSignalWatcher::stop() {
    stopping_.store(true);
    const uint64_t one = 1;
    if (wakeFd_ >= 0) (void)!::write(wakeFd_, &one, sizeof one);
    if (thread_.joinable()) thread_.join();
}

void CSignalWatcher::run() {
    const sigset_t set = watchedSignals();
    pollfd fds[2] = {{signalFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    // Without both descriptors (the process ran out of them) the watcher polls.
    const int timeoutMs = signalFd_ < 0 || wakeFd_ < 0 ? 100 : -1;
    while (!stopping_.load()) {
        if (::poll(fds, 2, timeoutMs) < 0) continue;  // interrupted
        int arrived = 0;
        int screens = 0;
        signalfd_siginfo info;
        if (signalFd_ >= 0) {
            while (::read(signalFd_, &info, sizeof info) == sizeof info)
                ++(info.ssi_signo == SIGUSR1 ? screens : arrived);
        } else {
            const timespec none{0, 0};
            for (int signal; (signal = sigtimedwait(&set, nullptr, &none)) > 0;)
                ++(signal == SIGUSR1 ? screens : arrived);
        }
        uint64_t count = 0;
        if (wakeFd_ >= 0) (void)!::read(wakeFd_, &count, sizeof count);
        if (gPending.exchange(0) > 0 && arrived == 0) arrived = 1;
        if (gPendingScreen.exchange(0) > 0 && screens == 0) screens = 1;
        for (; screens > 0 && !stopping_.load(); --screens)
            if (screenHandler_ != nullptr) screenHandler_();
        for (; arrived > 0 && !stopping_.load(); --arrived) handler_();
    }
}

}  // namespace APP
