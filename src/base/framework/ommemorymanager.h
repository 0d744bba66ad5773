#pragma once
// The memory manager every framework allocation goes through.
#include <cstddef>

#include "framework/iexfmemoryallocator.h"

class OMMemoryManager : public IExfMemoryAllocator {
public:
    // The manager in use: the default one unless another was installed.
    static IExfMemoryAllocator* instance();
    static OMMemoryManager* getDefault();
    // Forgets the manager in use; the next instance() installs the default again.
    static void clearHook();

    // A block from the global array allocation, which fills it with zero.
    void* allocate(std::size_t size) override;
    void free(void* block, std::size_t size) override;
};

// Class-level allocation through the memory manager, for framework classes.
#define OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR                                                                      \
    static void* operator new(std::size_t size) { return OMMemoryManager::instance()->allocate(size); }            \
    static void operator delete(void* block, std::size_t size) { OMMemoryManager::instance()->free(block, size); } \
    static void* operator new(std::size_t, void* place) noexcept { return place; }                                 \
    static void operator delete(void*, void*) noexcept {}
