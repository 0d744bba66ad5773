#pragma once
// The bitmap pool: pixel memory within a byte budget. When a block does not fit, the installed
// release callback is asked to free bitmaps (needed 0 reports a damaged pool); when it cannot,
// the block comes from the heap. The trace callback hears of every allocation and free.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "peg/pegrecords.h"

namespace peg {

constexpr size_t kBitmapPoolBudget = size_t{32} << 20;

// Events of the trace callback.
enum : int32_t {
    kPoolHeapAllocated = 0,
    kPoolAllocated = 1,
    kPoolHeapFreed = 2,
    kPoolFreed = 3,
};

using ReleaseBitmapMemory = std::function<bool(uint32_t needed)>;
using BitmapPoolTrace = std::function<void(int32_t event, uint32_t bytes)>;

void setReleaseBitmapMemory(ReleaseBitmapMemory release);
void setBitmapPoolTrace(BitmapPoolTrace trace);
void setBitmapPoolBudget(size_t bytes);
size_t bitmapPoolBudget();
size_t bitmapPoolUsed();  // bytes of the pool's blocks in use

// Zeroed memory; none for 0 bytes or when the heap has none either.
void* allocateBitmapMemory(size_t bytes);
void freeBitmapMemory(void* memory);
// The block, now of fewer bytes (moved perhaps); the trace keeps its first size.
void* shrinkBitmapMemory(void* memory, size_t bytes);

// A bitmap of the depth (8, 24 or 32 bits) with zeroed pixels from the pool, and its release.
// None for a size of 0 or beyond 65535, or when memory runs out.
PegBitmap* newBitmap(int32_t width, int32_t height, uint8_t bitsPerPixel);
void deleteBitmap(PegBitmap* bitmap);
// A 32-bit bitmap as newBitmap's, for a picture's decoded form, which compactBitmap keeps or which
// is freed soon: a large one takes the spare when that is large enough, the largest large block
// given back since releaseSpareBitmapMemory, whose pages are present already.
PegBitmap* newDecodedBitmap(int32_t width, int32_t height);
// Frees the spare; the thread that draws calls it before it waits.
void releaseSpareBitmapMemory();

// Keeps a 32-bit bitmap in the smaller of two read-only forms, in its block shrunk to fit, when
// that saves at least a quarter of the block: each distinct row once, the index of every row's copy
// after them (drawn through row32, never drawn into); or, for at most 256 colours, 8-bit indexes
// with its own palette after them (a transparent colour becomes its index), of each distinct row
// once too when that is smaller (read through row8). Answers whether it changed the bitmap. Notes
// whether the pixels of a 32-bit bitmap are all opaque (paletteAlpha), kept or compacted, and
// drops a transparent colour that no pixel has.
bool compactBitmap(PegBitmap* bitmap);

// A picture from its indexes into a palette of 256 colours (width x height of them, row by row,
// rewritten on the way): as compactBitmap makes it of the 32-bit bitmap of those colours, built
// without that bitmap, when it keeps it indexed or its distinct rows; else that bitmap, not yet
// compacted. None when memory runs out.
PegBitmap* newBitmapFromIndexes(int32_t width, int32_t height, uint8_t* indexes, const PegColour* palette);

// Makes the colour transparent; in an indexed bitmap as its index, and none when no pixel has it.
void setTransparentColour(PegBitmap* bitmap, PegColour colour);

}  // namespace peg
