#pragma once
// Three fixed-size pools for the nodes of lists, sets and maps, allocated by size.
#include <cstddef>

namespace MMU {

struct CPoolStatistics;

class CContainerPoolCollection {
public:
    static void create();
    static void destroy();
    // Up to 12 bytes: list node pool; up to 20: set node pool; up to 28: map
    // node pool. Larger requests give the pool-empty notification and null.
    static void* allocate(std::size_t size);
    static void free(void* address, std::size_t size);
    static void getStatistics(CPoolStatistics& list, CPoolStatistics& set, CPoolStatistics& map);
};

}  // namespace MMU
