/*
 * Runs a framework thread on a platform thread and lets others wait for its end. The object, its
 * handles and the running function share one LinuxThreadState, so the state outlives whichever
 * goes first. When the entry returns, the function sets ended and wakes the waiters in waitEnded.
 * A wrapper has only a thread id, so it can be neither resumed nor waited for.
 */
#include "framework/linuxthread.h"

#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "framework/omhandlecloser.h"
#include "platform/thread.h"

struct LinuxThreadState {
    std::unique_ptr<platform::Thread> thread;  // none for a wrapper
    uint32_t tid = 0;
    bool wrapper = false;
    std::atomic<bool> resumed{false};
    std::mutex mutex;
    std::condition_variable cv;
    bool ended = false;

    // The last reference may be dropped on the thread itself; the id check keeps it from joining
    // itself, which would never return.
    ~LinuxThreadState() {
        // The entry has returned: the OS thread is about to exit, so joining is
        // short. A thread still running (abandoned) is detached by the platform.
        if (thread && platform::Thread::currentId() != tid) {
            bool done;
            {
                std::lock_guard<std::mutex> lock(mutex);
                done = ended;
            }
            if (done) thread->join(-1);
        }
    }
};

namespace {

// Hands the handle of the ending calling thread to the handle closer; the
// thread then leaves its entry function.
void endOwnThread(OMOSHandle* handle) {
    // With no closer, or one that refuses the event, the reference is dropped here so that it does
    // not leak.
    if (!OMHandleCloser::closeHandle(handle)) OMOSFactory::instance()->closeHandle(handle);
}

// Gives a thread up from outside: it is never killed, only abandoned.
void giveUpThread(OMOSHandle* handle) { OMOSFactory::instance()->closeHandle(handle); }

}  // namespace

LinuxThread::LinuxThread(OMOSFactory::ThreadEntry entry, void* parameter, const char* name, int stackSize)
    : state_(std::make_shared<LinuxThreadState>()) {
    // The function captures the state, not this, so the thread may outlive its LinuxThread.
    std::shared_ptr<LinuxThreadState> state = state_;
    auto run = [state, entry, parameter] {
        entry(parameter);
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            // Set under the mutex, so a waiter cannot test it, miss the notification and then
            // sleep on.
            state->ended = true;
        }
        state->cv.notify_all();
    };
    state_->thread = std::make_unique<platform::Thread>(run, stackSize > 0 ? static_cast<std::size_t>(stackSize) : 0,
                                                        name ? std::string(name) : std::string());
    state_->tid = state_->thread->id();
}

LinuxThread::LinuxThread(uint32_t wrappedThreadId) : state_(std::make_shared<LinuxThreadState>()) {
    state_->wrapper = true;
    state_->tid = wrappedThreadId ? wrappedThreadId : platform::Thread::currentId();
}

LinuxThread::~LinuxThread() = default;

bool LinuxThread::isCurrentThread() const { return platform::Thread::currentId() == state_->tid; }

uint32_t LinuxThread::getAffinity() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(static_cast<pid_t>(state_->tid), sizeof(set), &set) != 0) return 0;
    uint32_t mask = 0;
    // The mask covers CPUs 0 to 31: CPUs 0 and 2 give 5, and higher ones are left out. A result of
    // 0 can mean the query failed.
    for (int cpu = 0; cpu < 32; ++cpu)
        if (CPU_ISSET(cpu, &set)) mask |= 1u << cpu;
    return mask;
}

void LinuxThread::setAffinity(uint32_t mask) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu = 0; cpu < 32; ++cpu)
        if (mask & (1u << cpu)) CPU_SET(cpu, &set);
    sched_setaffinity(static_cast<pid_t>(state_->tid), sizeof(set), &set);
}

uint32_t LinuxThread::getOsHandle(OMOSHandle*& handle) {
    // Each call makes a new reference, which the caller must close.
    handle = new OMOSHandle{state_};
    return state_->tid;
}

uint32_t LinuxThread::getOsThreadId() const { return state_->tid; }

void LinuxThread::getEndFunction(EndFunction& function, OMOSHandle*& handle, bool own) {
    function = own ? &endOwnThread : &giveUpThread;
    handle = new OMOSHandle{state_};
}

void LinuxThread::resume() {
    if (!state_->thread) return;
    // Stored before the thread is let go, so isRunning() does not report false while the entry
    // already runs.
    state_->resumed.store(true);
    state_->thread->resume();
}

bool LinuxThread::isRunning() const {
    // False for a wrapper even while its thread runs.
    if (state_->wrapper || !state_->resumed.load()) return false;
    std::lock_guard<std::mutex> lock(state_->mutex);
    return !state_->ended;
}

bool LinuxThread::isWrapper() const { return state_->wrapper; }

bool LinuxThread::waitEnded(LinuxThreadState& state, int32_t ms) {
    std::unique_lock<std::mutex> lock(state.mutex);
    auto done = [&] { return state.ended; };
    if (ms < 0) {
        state.cv.wait(lock, done);
        return true;
    }
    // Returns the state of ended at the timeout, so 0 ms is a plain poll.
    return state.cv.wait_for(lock, std::chrono::milliseconds(ms), done);
}

bool LinuxThread::isWaitable(const LinuxThreadState& state) {
    return !state.wrapper && state.tid != platform::Thread::currentId();
}
