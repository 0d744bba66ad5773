#include "framework/ommemorymanager.h"

#include <atomic>
#include <new>

namespace {
std::atomic<IExfMemoryAllocator*> gHook{nullptr};
}

IExfMemoryAllocator* OMMemoryManager::instance() {
    IExfMemoryAllocator* hook = gHook.load(std::memory_order_acquire);
    if (hook) return hook;
    IExfMemoryAllocator* def = getDefault();
    IExfMemoryAllocator* expected = nullptr;
    gHook.compare_exchange_strong(expected, def);
    return expected ? expected : def;
}

OMMemoryManager* OMMemoryManager::getDefault() {
    // Never destroyed: framework objects freed during process exit still find it.
    static OMMemoryManager* const def = new OMMemoryManager();
    return def;
}

void OMMemoryManager::clearHook() { gHook.store(nullptr, std::memory_order_release); }

void* OMMemoryManager::allocate(std::size_t size) {
    // The program's global allocation fills every block with zero already.
    return ::operator new[](size == 0 ? 1 : size);
}

void OMMemoryManager::free(void* block, std::size_t) {
    if (block) ::operator delete[](block);
}
