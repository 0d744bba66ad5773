#pragma once
// The stitch node: a plain record taken from one process-wide paged pool.
#include <cstdint>

namespace UEPExp {

struct CStitchCoord {
    static constexpr uint8_t kVisible = 0x80;  // flag bit 7: a sewn, visible node

    CStitchCoord* next = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    uint8_t flags = kVisible;
    uint8_t function = 0;

    bool isVisible() const { return (flags & kVisible) != 0; }

    // A new node, or null when the pool refuses (memory latched or no free
    // stitch left).
    static CStitchCoord* create();
    // The same for a run of nodes: unlooked (0 at the start of the run) counts
    // the nodes the run may create before the free memory is looked at again.
    static CStitchCoord* create(uint32_t& unlooked);
    // A new node with x, y, flags and function of the other; next is null.
    static CStitchCoord* clone(const CStitchCoord& other);
    static void destroy(CStitchCoord* node);
    // Frees a chain linked by next.
    static void destroyChain(CStitchCoord* first);
    // How many more nodes the pool can hand out.
    static uint32_t getFreeCapacity();
};

}  // namespace UEPExp
