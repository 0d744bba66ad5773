/*
 * Pins the whole process to one CPU by giving its threads an affinity mask with a single bit, and
 * later puts back the mask read beforehand. A mutex in the shared state guards both changes, while
 * the CPU count sits in an atomic so that waiting loops can read it without locking.
 */
#include "platform/coreconfinement.h"

#include <dirent.h>
#include <sched.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {

namespace {

struct Saved {
    std::mutex mutex;
    // Holds a mask only after a successful confine(), which fills it before it sets the flag.
    cpu_set_t cpus;
    bool confined = false;
};

Saved& saved() {
    // Never destroyed: a late thread may still release.
    static auto* s = new Saved();
    return *s;
}

// 0 until first asked or confined.
std::atomic<int> gUsable{0};

std::vector<pid_t> threadsOfProcess() {
    std::vector<pid_t> ids;
    if (DIR* dir = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(dir)) {
            const int id = std::atoi(entry->d_name);
            if (id > 0) ids.push_back(static_cast<pid_t>(id));
        }
        ::closedir(dir);
    }
    return ids;
}

// Sets every thread's CPUs; a thread created during a pass by one not yet set is
// set by the next, so the passes go on until one finds every thread set.
void setAll(const cpu_set_t& cpus) {
    for (int pass = 0; pass < 8; ++pass) {
        bool changed = false;
        for (pid_t id : threadsOfProcess()) {
            cpu_set_t now;
            // A thread that ended since the listing fails both calls and does not count as a
            // change, so it cannot keep the passes going.
            if (::sched_getaffinity(id, sizeof now, &now) == 0 && CPU_EQUAL(&now, &cpus)) continue;
            if (::sched_setaffinity(id, sizeof cpus, &cpus) == 0) changed = true;
        }
        if (!changed) return;
    }
}

}  // namespace

bool CoreConfinement::confine() {
    Saved& s = saved();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.confined) return false;
    cpu_set_t all;
    if (::sched_getaffinity(0, sizeof all, &all) != 0) return false;
    if (CPU_COUNT(&all) < 2) return false;
    int cpu = ::sched_getcpu();
    // Without a usable answer the lowest allowed CPU is taken: with CPUs 2 and 3 allowed, the
    // search stops at 2. The count check above guarantees that it ends.
    if (cpu < 0 || !CPU_ISSET(cpu, &all)) {
        for (cpu = 0; !CPU_ISSET(cpu, &all); ++cpu) {
        }
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    if (::sched_setaffinity(0, sizeof one, &one) != 0) return false;
    s.cpus = all;
    s.confined = true;
    // Stored before the other threads are moved, so their waiting loops already see 1 when they
    // start sharing the CPU.
    gUsable.store(1, std::memory_order_relaxed);
    setAll(one);
    return true;
}

void CoreConfinement::release() {
    Saved& s = saved();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.confined) return;
    s.confined = false;
    setAll(s.cpus);
    gUsable.store(CPU_COUNT(&s.cpus), std::memory_order_relaxed);
}

bool CoreConfinement::isConfined() {
    Saved& s = saved();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.confined;
}

int CoreConfinement::usableCpus() {
    const int known = gUsable.load(std::memory_order_relaxed);
    if (known != 0) return known;
    cpu_set_t cpus;
    const int n = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    int expected = 0;
    // Replaces only a 0: if confine() stored 1 since the load above, the exchange fails and that 1
    // is returned instead of the older count.
    gUsable.compare_exchange_strong(expected, n, std::memory_order_relaxed);
    return gUsable.load(std::memory_order_relaxed);
}

}  // namespace platform
