#pragma once
// Memory whose whole pages are given back to the system while it stays
// allocated: such a page takes room again only once it is next written.
#include <cstddef>

namespace platform {

// The whole pages inside the area read as zero from now on and take no room
// until written; the rest of the area is left as it is.
void dropPages(void* memory, std::size_t bytes);
// Zeroes the area: its whole pages through dropPages, the rest by writing.
void zeroFill(void* memory, std::size_t bytes);

}  // namespace platform
