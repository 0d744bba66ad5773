#pragma once
// 32-bit copies of the rows of the indexed pictures drawn most, within a byte budget, for the
// pixel loops whose index lookup is slower than a copy. A picture is kept from its second draw
// on, each distinct row once, the key's pixels as nothing drawn, whatever the number of pictures a
// screen shows; the least recently drawn go first when the budget is short, and a picture goes
// when its pixels are freed.
#include <cstddef>
#include <cstdint>

#include "peg/pegblitkernels.h"
#include "peg/pegrecords.h"

namespace peg {

class PegRowCache {
public:
    static constexpr size_t kDefaultBudget = size_t{512} << 10;

    // Draws rows first .. first + rows - 1 of the picture, pixels x0 .. x0 + count - 1, from its
    // copy into out (stride in pixels) when it is kept; answers whether it drew. Only pictures
    // that compactBitmap made indexed with an opaque palette are kept.
    static bool draw(const PegBitmap& bitmap, PegColour* out, size_t outStride, int32_t x0, int32_t count, int32_t rows,
                     int32_t first, const BlitKernels& kernels);
    // The pool frees or moves the pixels.
    static void forget(const void* pixels);

    static void setBudget(size_t bytes);  // drops what no longer fits
    static size_t budget();
    static size_t used();  // bytes of the copies kept
};

}  // namespace peg
