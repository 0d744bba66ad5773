#pragma once
// One stitch of a snapshot segment: a relative move with its balance values and
// flags. Owned by its segment; allocated from its own pool.
#include <cstddef>
#include <cstdint>

namespace MSBI {

class CSewStitch {
public:
    CSewStitch(int32_t relX, int32_t relY, uint16_t xBalance, uint16_t yBalance, bool isSkip, bool inRangeX,
               bool marker = false)
        : marker_(marker),
          isSkip_(isSkip),
          inRangeX_(inRangeX),
          xBalance_(xBalance),
          relX_(relX),
          yBalance_(yBalance),
          relY_(relY) {}

    int32_t getRelX() const { return relX_; }
    int32_t getRelY() const { return relY_; }
    uint32_t getXBalance() const { return xBalance_; }
    uint32_t getYBalance() const { return yBalance_; }
    bool isSkip() const { return isSkip_; }
    bool isInRangeX() const { return inRangeX_; }
    // The marker: the stitch's step is not carried into the next one.
    bool isMoveReset() const { return marker_; }

    // Scales relY, truncating toward zero into the 32-bit range.
    void scaleY(double factor);

    // Any size but this class's is fatal.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    bool marker_;
    bool isSkip_;
    bool inRangeX_;
    uint32_t xBalance_;
    int32_t relX_;
    uint32_t yBalance_;
    int32_t relY_;
};

}  // namespace MSBI
