#pragma once
// A source of raw memory for the framework's objects and buffers.
#include <cstddef>

class IExfMemoryAllocator {
public:
    virtual ~IExfMemoryAllocator() = default;
    virtual void* allocate(std::size_t size) = 0;
    virtual void free(void* block, std::size_t size) = 0;
};
