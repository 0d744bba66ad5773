#pragma once
// The process-wide manager pointer of an interface package: set once, and each
// get declares the caller's relation to the manager while relations are resolved.
#include <atomic>

#include "fatal/assertionfailed.h"
#include "symi/isystemmgr.h"

namespace SYMI {

template <typename Manager>
class CManagerInstance {
public:
    explicit constexpr CManagerInstance(const char* file) : file_(file) {}

    // Fatal when one is set or manager is null; registers it with the system manager.
    void set(Manager* manager) {
        TQX_CHECK_AS(manager != nullptr, file_);
        Manager* expected = nullptr;
        TQX_CHECK_AS(manager_.compare_exchange_strong(expected, manager), file_);
        ISystemMGR::instance()->registerSubSystem(manager);
    }

    // The manager or null. A side effect: while a system manager exists, the
    // caller's relation to the manager is declared to it.
    Manager* getAndRelate() const {
        Manager* manager = manager_.load();
        if (manager != nullptr) {
            if (ISystemMGR* system = ISystemMGR::findInstance()) system->resolveRelation(manager);
        }
        return manager;
    }

    // Forgets the manager (its runner deletes it at the end of the run).
    void clear() { manager_.store(nullptr); }

private:
    const char* file_;
    std::atomic<Manager*> manager_{nullptr};
};

}  // namespace SYMI
