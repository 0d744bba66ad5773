/*
 * Runs an entry function on a POSIX thread that first waits at a gate. The constructor creates the
 * thread and waits until it has reported its id; resume() opens the gate, and threadMain then runs
 * the entry and marks the end. Both sides hold the State through shared pointers, so it lives
 * until the last of them lets go. A created thread is either joined or detached, once.
 */
#include "platform/thread.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

// The mutex guards started, ended and the waits on cv. joined and detached are used without it, so
// join(), detach() and destruction must not overlap.
struct Thread::State {
    std::mutex mutex;
    std::condition_variable cv;
    bool started = false;
    bool ended = false;
    bool created = false;
    bool detached = false;
    bool joined = false;
    uint32_t tid = 0;
    pthread_t handle{};
    Entry entry;
    std::string name;
};

namespace {
void* threadMain(void* arg) {
    // The thread owns one reference so that an abandoned thread stays safe.
    auto* holder = static_cast<std::shared_ptr<Thread::State>*>(arg);
    // Takes over the reference made for this thread; the heap holder only carried it through the
    // void pointer.
    std::shared_ptr<Thread::State> st = std::move(*holder);
    delete holder;
    {
        std::unique_lock<std::mutex> lock(st->mutex);
        st->tid = Thread::currentId();
        st->cv.notify_all();
        st->cv.wait(lock, [&] { return st->started; });
    }
    if (!st->name.empty()) Thread::setCurrentName(st->name);
    if (st->entry) st->entry();
    {
        std::lock_guard<std::mutex> lock(st->mutex);
        st->ended = true;
        // Destroys the callback and its captures under the lock, so whoever sees ended set finds
        // them gone.
        st->entry = nullptr;
    }
    st->cv.notify_all();
    return nullptr;
}
}  // namespace

Thread::Thread(Entry entry, std::size_t stackSize, std::string name) : state_(std::make_shared<State>()) {
    state_->entry = std::move(entry);
    state_->name = std::move(name);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // A request for 64 KiB, for example, becomes 1 MiB.
    if (stackSize != 0) pthread_attr_setstacksize(&attr, std::clamp(stackSize, kMinStackSize, kMaxStackSize));
    auto* holder = new std::shared_ptr<State>(state_);
    if (pthread_create(&state_->handle, &attr, &threadMain, holder) == 0) {
        state_->created = true;
        std::unique_lock<std::mutex> lock(state_->mutex);
        // Waiting here lets id() read tid without the lock: it is set before the constructor
        // returns and does not change later.
        state_->cv.wait(lock, [&] { return state_->tid != 0; });
    } else {
        // threadMain never ran, so the holder is still owned here.
        delete holder;
    }
    pthread_attr_destroy(&attr);
}

Thread::~Thread() {
    if (!state_->created || state_->joined || state_->detached) return;
    // The last owner may let go on the thread itself, which cannot join itself.
    if (pthread_equal(state_->handle, pthread_self())) {
        detach();
        return;
    }
    bool ended;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        ended = state_->ended;
        if (!state_->started) {
            // Never resumed: let it run its (now empty) entry to the end.
            state_->entry = nullptr;
            state_->started = true;
            state_->cv.notify_all();
            // Not ended yet, but with the entry cleared it has nothing left to run, so the join
            // below is short.
            ended = true;
        }
    }
    if (ended) {
        pthread_join(state_->handle, nullptr);
        state_->joined = true;
    } else {
        detach();
    }
}

bool Thread::isValid() const { return state_->created; }

void Thread::resume() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->started = true;
    state_->cv.notify_all();
}

// Any negative timeout waits without limit, so the thread must have been resumed and must not be
// the caller. After a timeout the thread stays joinable and a later call may try again.
bool Thread::join(int32_t timeoutMs) {
    if (!state_->created || state_->detached) return false;
    if (state_->joined) return true;
    {
        std::unique_lock<std::mutex> lock(state_->mutex);
        auto done = [&] { return state_->ended; };
        if (timeoutMs < 0) {
            state_->cv.wait(lock, done);
        } else if (!state_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), done)) {
            return false;
        }
    }
    // pthread_join takes no timeout, hence the wait on ended first; now the thread has only to
    // return.
    pthread_join(state_->handle, nullptr);
    state_->joined = true;
    return true;
}

bool Thread::hasEnded() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->ended;
}

void Thread::detach() {
    if (!state_->created || state_->joined || state_->detached) return;
    pthread_detach(state_->handle);
    state_->detached = true;
}

uint32_t Thread::id() const { return state_->tid; }

const std::string& Thread::name() const { return state_->name; }

uint32_t Thread::currentId() {
    // Cached per thread, so the system call is made once in each.
    thread_local uint32_t tid = static_cast<uint32_t>(syscall(SYS_gettid));
    return tid;
}

// Linux allows 16 bytes with the terminating null and refuses longer names, hence the cut to 15.
void Thread::setCurrentName(const std::string& name) { pthread_setname_np(pthread_self(), name.substr(0, 15).c_str()); }

}  // namespace platform
