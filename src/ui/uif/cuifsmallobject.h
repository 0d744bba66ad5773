#pragma once
// The base of the framework's small objects: their memory comes from the small-object
// allocator, not the global heap. The size at delete must equal the size at new.
#include <cstddef>

namespace UIF {

class CUIFSmallObject {
public:
    virtual ~CUIFSmallObject() = default;

    static void* operator new(size_t size);
    static void operator delete(void* address, size_t size);
};

}  // namespace UIF
