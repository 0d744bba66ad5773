/*
 * Keeps the one process-wide registry and its two lists, values and reactive entries. Observables
 * add themselves through instance, which makes the registry on demand, and remove themselves
 * through getExisting, which does not. Two locks are at work: creationLock covers making and
 * deleting the registry, and the framework mutex covers the lists. The lists hold plain pointers,
 * so an observable has to unregister before it goes away.
 */
#include "tcsi/cobservablesadmin.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "framework/omosfactory.h"
#include "framework/omosmutex.h"
#include "fatal/assertionfailed.h"
#include "tcsi/iobservable.h"

namespace TCSI {

namespace {

std::atomic<CObservablesAdmin*> gAdmin{nullptr};

// Guards making and deleting the registry.
std::mutex& creationLock() {
    // A function-local static is made on first call, so constructors of other statics can already
    // use it.
    static std::mutex lock;
    return lock;
}

// Holds the framework mutex for one scope.
class CLock {
public:
    explicit CLock(OMOSMutex* mutex) : mutex_(mutex) { mutex_->lock(); }
    ~CLock() { mutex_->unlock(); }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;

private:
    OMOSMutex* mutex_;
};

}  // namespace

CObservablesAdmin::CObservablesAdmin() : mutex_(OMOSFactory::instance()->createMutex()) {}

CObservablesAdmin::~CObservablesAdmin() { delete mutex_; }

void CObservablesAdmin::create() { instance(); }

CObservablesAdmin* CObservablesAdmin::instance() {
    CObservablesAdmin* admin = gAdmin.load(std::memory_order_acquire);
    if (admin != nullptr) return admin;
    std::lock_guard<std::mutex> guard(creationLock());
    // Looked up again under the lock: another thread may have made the registry between the first
    // load and the lock. Without this second look two registries could be made and entries of the
    // first would be lost.
    admin = gAdmin.load(std::memory_order_acquire);
    if (admin == nullptr) {
        admin = new CObservablesAdmin();
        // The release store pairs with the acquire loads, so a thread that sees the pointer also
        // sees the finished registry.
        gAdmin.store(admin, std::memory_order_release);
    }
    return admin;
}

CObservablesAdmin* CObservablesAdmin::getExisting() { return gAdmin.load(std::memory_order_acquire); }

void CObservablesAdmin::destroy() {
    std::lock_guard<std::mutex> guard(creationLock());
    // The pointer is cleared before the delete, so destructors that run later get null from
    // getExisting and skip unregistering. The observables themselves are not deleted, and a later
    // instance call starts with empty lists.
    CObservablesAdmin* admin = gAdmin.exchange(nullptr, std::memory_order_acq_rel);
    TQX_CHECK(admin != nullptr);
    delete admin;
}

void CObservablesAdmin::registerValue(IObservable* observable) { add(values_, observable); }

void CObservablesAdmin::unregisterValue(IObservable* observable) { remove(values_, observable); }

void CObservablesAdmin::registerReactive(IObservable* observable) { add(reactives_, observable); }

void CObservablesAdmin::unregisterReactive(IObservable* observable) { remove(reactives_, observable); }

void CObservablesAdmin::writeValues(BTI::ITypedWriter& writer) { write(values_, writer); }

void CObservablesAdmin::writeReactives(BTI::ITypedWriter& writer) { write(reactives_, writer); }

void CObservablesAdmin::add(std::vector<IObservable*>& list, IObservable* observable) {
    TQX_CHECK(observable != nullptr);
    CLock lock(mutex_);
    list.push_back(observable);
}

void CObservablesAdmin::remove(std::vector<IObservable*>& list, IObservable* observable) {
    CLock lock(mutex_);
    auto it = std::find(list.begin(), list.end(), observable);
    // An entry that is not in the list is ignored. Erasing keeps the order of the others.
    if (it != list.end()) list.erase(it);
}

void CObservablesAdmin::write(std::vector<IObservable*>& list, BTI::ITypedWriter& writer) {
    // Held over the whole loop, so an observable being destroyed on another thread waits in its
    // unregister call until the list is written.
    CLock lock(mutex_);
    for (IObservable* observable : list) observable->writeTo(writer);
}

}  // namespace TCSI
