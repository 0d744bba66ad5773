#include "platform/corehold.h"

#include <dirent.h>
#include <sched.h>
#include <sys/types.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>

namespace platform {

namespace {

std::mutex gMutex;
cpu_set_t gCores;  // the cores of the process before the hold
std::atomic<bool> gHeld{false};

// The ids of the threads of the process that are not in done.
std::set<pid_t> threadsBut(const std::set<pid_t>& done) {
    std::set<pid_t> found;
    DIR* folder = opendir("/proc/self/task");
    if (folder == nullptr) return found;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long id = std::strtol(entry->d_name, &end, 10);
        if (id > 0 && *end == '\0' && done.count(static_cast<pid_t>(id)) == 0) found.insert(static_cast<pid_t>(id));
    }
    closedir(folder);
    return found;
}

// Gives every thread those cores: a thread made by one not yet moved while the moves ran has its
// maker's old cores, so the threads are listed again until a listing shows none not moved.
void moveAll(const cpu_set_t& cores) {
    std::set<pid_t> moved;
    for (std::set<pid_t> next = threadsBut(moved); !next.empty(); next = threadsBut(moved)) {
        for (pid_t id : next) {
            sched_setaffinity(id, sizeof cores, &cores);
            moved.insert(id);
        }
    }
}

}  // namespace

bool hasSeveralCores() {
    static const bool several = [] {
        cpu_set_t cores;
        return sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 1;
    }();
    return several && !gHeld.load(std::memory_order_relaxed);
}

bool isHeldOnOneCore() { return gHeld.load(); }

void holdOnOneCore() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (gHeld.load()) return;
    // What the process could use before, for those that ask later.
    if (!hasSeveralCores()) return;
    CPU_ZERO(&gCores);
    if (sched_getaffinity(0, sizeof gCores, &gCores) != 0 || CPU_COUNT(&gCores) < 2) return;
    const int core = sched_getcpu();
    if (core < 0 || core >= CPU_SETSIZE || !CPU_ISSET(core, &gCores)) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    // Set first: a thread watching for another's answer stops doing so while that one cannot run.
    gHeld.store(true);
    moveAll(one);
}

void releaseFromOneCore() {
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gHeld.load()) return;
    moveAll(gCores);
    gHeld.store(false);
}

}  // namespace platform
