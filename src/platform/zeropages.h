#pragma once
// Memory straight from the system as zero pages: a page takes room only once
// it is first written, whatever the heap held before.
#include <cstddef>

namespace platform {

// bytes (not 0) of zeroed memory, page-aligned; null when the system has none.
void* mapZeroPages(std::size_t bytes);
// Gives back what mapZeroPages gave for that many bytes; null is ignored.
void unmapZeroPages(void* memory, std::size_t bytes);

}  // namespace platform
