#pragma once
// An allocator whose large blocks come as mappings of their own with every page present at
// once: a block written whole soon after (a screen capture) takes one call for its pages instead
// of a fault for each page as it is first written. Smaller blocks come from the heap.
#include <cstddef>
#include <new>

namespace peg {

// Blocks of this size and more are mapped (the program's heap maps them too).
constexpr std::size_t kPresentPagesFrom = std::size_t{128} << 10;

// A mapping of that many bytes, zeroed, its pages present; none when there is no room.
void* mapPresentPages(std::size_t bytes);
void unmapPresentPages(void* memory, std::size_t bytes);

template <typename T>
class PegPresentAllocator {
public:
    using value_type = T;

    PegPresentAllocator() = default;
    template <typename U>
    PegPresentAllocator(const PegPresentAllocator<U>&) {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kPresentPagesFrom) return static_cast<T*>(::operator new(bytes));
        void* memory = mapPresentPages(bytes);
        if (!memory) throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kPresentPagesFrom)
            ::operator delete(memory);
        else
            unmapPresentPages(memory, bytes);
    }

    template <typename U>
    bool operator==(const PegPresentAllocator<U>&) const {
        return true;
    }
};

}  // namespace peg
