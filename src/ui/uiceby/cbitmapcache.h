#pragma once
// Keeps one transparent off-screen bitmap of the size last asked for and lends
// it out again, cleared, while it is free; a second user at the same time gets
// a bitmap of its own that is deleted when given back. UI thread only.
#include "peg/pegrecords.h"

namespace UICEby {

class CBitmapCache {
public:
    // The screen's transparent pixel value.
    static constexpr uint32_t kTransparent = 0xFFFFFE;

    CBitmapCache() = default;
    ~CBitmapCache();
    CBitmapCache(const CBitmapCache&) = delete;
    CBitmapCache& operator=(const CBitmapCache&) = delete;

    // A bitmap of the area's size, every pixel transparent; none when the
    // screen cannot create one.
    peg::PegBitmap* acquire(const peg::PegRectangle& area);
    // None does nothing; the cached bitmap becomes free; any other is deleted.
    void release(peg::PegBitmap* bitmap);

    const peg::PegBitmap* getCached() const { return cached_; }
    bool isFree() const { return free_; }

private:
    peg::PegBitmap* cached_ = nullptr;
    bool free_ = true;
};

// Serves the cached drawings of the combined design.
extern CBitmapCache gEbyBitmapCache;

}  // namespace UICEby
