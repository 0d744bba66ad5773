#pragma once
// The paged pool of blocks of one class's own size, behind the class's operator new and delete:
// any other size is a fatal report under the class's source name.
#include <cstddef>
#include <cstdint>

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"

namespace UIF {

template <class T>
class TUIFOwnSizePool {
public:
    static void* allocate(size_t size, const char* source, int32_t line = __builtin_LINE()) {
        if (size != sizeof(T)) ::assertionFailed(source, line);
        return pool().allocate();
    }
    static void free(void* address) { pool().free(address); }

private:
    static MMU::CPagedPool& pool() {
        static MMU::CPagedPool pool(sizeof(T));
        return pool;
    }
};

}  // namespace UIF
