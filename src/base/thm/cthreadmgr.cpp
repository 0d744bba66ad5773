#include "thm/cthreadmgr.h"

#include <atomic>
#include <mutex>

#include "bti/itypedwriter.h"
#include "framework/ommainthread.h"
#include "framework/omthread.h"
#include "ossi/iosservicemgr.h"
#include "platform/thread.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"
#include "thm/cconfigurationitem.h"
#include "thm/cconfigurationloader.h"
#include "thm/cworkingthread.h"
#include "thm/thmtrace.h"
#include "thmi/ithreadowner.h"
#include "thmi/iwinthread.h"

namespace THM {

namespace {
std::atomic<CThreadMgr*> gInstance{nullptr};
using Guard = std::lock_guard<platform::RecursiveMutex>;
}  // namespace

void CThreadMgr::createInstance() {
    TQX_CHECK(gInstance.load() == nullptr);
    gInstance.store(new CThreadMgr());
}

CThreadMgr* CThreadMgr::instance() {
    CThreadMgr* manager = gInstance.load();
    TQX_CHECK(manager != nullptr);
    return manager;
}

CThreadMgr* CThreadMgr::findInstance() { return gInstance.load(); }

void CThreadMgr::destroyInstance() {
    CThreadMgr* manager = gInstance.load();
    TQX_CHECK(manager != nullptr);
    delete manager;
    gInstance.store(nullptr);
}

CThreadMgr::CThreadMgr() {
    nameCurrentThread("Main");
    loadConfiguration();
}

CThreadMgr::~CThreadMgr() {
    Guard guard(lock_);
    // Owners still registered at the end of the run leave their threads first,
    // so that no working thread is destroyed with an owner.
    for (auto& [id, working] : workingThreads_) {
        while (working->hasOwner()) working->removeOwner(working->getOwners().front());
        delete working;
    }
    workingThreads_.clear();
    for (auto& [name, item] : configuration_) delete item;
    configuration_.clear();
    threads_.clear();
    threadNames_.clear();
}

void CThreadMgr::loadConfiguration() {
    Guard guard(lock_);
    configurationLoaded_ = CConfigurationLoader::load(kConfigurationFile, configuration_);
}

CConfigurationItem* CThreadMgr::defaultItem(const std::string& name, uint32_t priority, uint32_t stackSize) {
    auto* item = new CConfigurationItem(priority, stackSize, CConfigurationItem::kDefaultEventQueueSize, false);
    configuration_[name] = item;
    return item;
}

void CThreadMgr::registerThreadOwner(THMI::IThreadOwner* owner) {
    TQX_CHECK(owner != nullptr);
    Guard guard(lock_);
    if (owner->needsWinThread()) {
        THMI::IWinThread* holder = THMI::IWinThread::findInstance();
        TQX_CHECK(holder != nullptr);
        OMThread* uiThread = holder->getThread();
        TQX_CHECK(uiThread != nullptr);
        owner->setThread(uiThread);
        recordThread(uiThread, "WinThread");
        return;
    }
    if (owner->findThread() != nullptr) {
        // A second registration would leave the owner listed on two threads.
        trace(TCSI::TL_ERROR, std::string("Thread owner '") + owner->getName() + "' is already registered");
        return;
    }
    CConfigurationItem* item = getConfigurationItem(owner);
    for (auto& [id, working] : workingThreads_) {
        if (!working->hasOwner()) {
            working->addOwner(owner, *item);
            threads_[id] = working->getThread();
            return;
        }
    }
    auto* working = new CWorkingThread(owner, *item);
    const uint32_t id = working->getThreadId();
    workingThreads_[id] = working;
    threads_[id] = working->getThread();
}

void CThreadMgr::unregisterThreadOwner(THMI::IThreadOwner* owner) {
    TQX_CHECK(owner != nullptr);
    Guard guard(lock_);
    if (owner->needsWinThread()) return;
    const uint32_t id = owner->getThread()->getOsThreadId();
    auto it = workingThreads_.find(id);
    if (it != workingThreads_.end()) it->second->removeOwner(owner);
    threads_[id] = nullptr;
}

void CThreadMgr::recordThread(OMThread* thread, const char* name) {
    TQX_CHECK(thread != nullptr && name != nullptr);
    Guard guard(lock_);
    CConfigurationItem* item = findConfigurationItem(name);
    if (item == nullptr) item = defaultItem(name, 0, 0);
    thread->setPriority(item->getWin32Priority());
    const uint32_t id = thread->getOsThreadId();
    OSSI::IOSServiceMGR::instance()->setThreadName(id, name);
    threadNames_[id] = name;
    threads_[id] = thread;
}

void CThreadMgr::nameCurrentThread(const char* name) {
    Guard guard(lock_);
    const uint32_t id = platform::Thread::currentId();
    OSSI::IOSServiceMGR::instance()->setThreadName(id, name);
    threadNames_[id] = name;
}

OMThread* CThreadMgr::getThreadById(uint32_t osThreadId) {
    Guard guard(lock_);
    auto it = threads_.find(osThreadId);
    return it != threads_.end() ? it->second : nullptr;
}

OMThread* CThreadMgr::getCurrentThread() {
    OMThread* thread = getThreadById(platform::Thread::currentId());
    TQX_CHECK(thread != nullptr);
    TQX_CHECK(thread != OMMainThread::instance(false));
    return thread;
}

CConfigurationItem* CThreadMgr::findConfigurationItem(const std::string& ownerName) {
    Guard guard(lock_);
    auto it = configuration_.find(ownerName);
    return it != configuration_.end() ? it->second : nullptr;
}

CConfigurationItem* CThreadMgr::getConfigurationItem(THMI::IThreadOwner* owner) {
    Guard guard(lock_);
    CConfigurationItem* item = findConfigurationItem(owner->getName());
    if (item != nullptr) return item;
    return defaultItem(owner->getName(), owner->getDefaultPriority(), owner->getDefaultStackSize());
}

std::string CThreadMgr::getThreadName(uint32_t osThreadId) {
    Guard guard(lock_);
    auto working = workingThreads_.find(osThreadId);
    if (working != workingThreads_.end()) return working->second->getName();
    auto named = threadNames_.find(osThreadId);
    if (named != threadNames_.end()) return named->second;
    return "???";
}

int32_t CThreadMgr::getThreadPriority(uint32_t osThreadId) {
    Guard guard(lock_);
    CConfigurationItem* item = findConfigurationItem(getThreadName(osThreadId));
    TQX_CHECK(item != nullptr);
    return item->getWin32Priority();
}

std::list<THMI::IWorkingThread*> CThreadMgr::getWorkingThreadsUpTo(uint32_t level) {
    Guard guard(lock_);
    std::list<THMI::IWorkingThread*> result;
    for (auto& [id, working] : workingThreads_) {
        if (static_cast<uint32_t>(working->getPriority()) <= level) result.push_back(working);
    }
    return result;
}

bool CThreadMgr::reportUnconfiguredOwners(std::string& text) {
    Guard guard(lock_);
    if (!configurationLoaded_) {
        text = std::string("Configuration file '") + kConfigurationFile + "' not found";
        return true;
    }
    text = "Following Thread-Owners have no configuration:";
    bool any = false;
    for (auto& [name, item] : configuration_) {
        if (!item->isConfigured()) {
            text += "\n    - " + name;
            any = true;
        }
    }
    return any;
}

void CThreadMgr::dumpThreads(BTI::ITypedWriter& writer) {
    Guard guard(lock_);
    for (auto& [id, working] : workingThreads_) writer << id << working->getName();
    for (auto& [id, name] : threadNames_) writer << id << name;
}

}  // namespace THM
