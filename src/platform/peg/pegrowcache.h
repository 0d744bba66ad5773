#pragma once
// 32-bit copies of the rows of the indexed pictures drawn most, within a byte budget, for the
// pixel loops whose index lookup is slower than a copy. A picture is kept from its second draw on
// once the form's share of it (BlitKernels::copyAfter: a sixteenth where the lookup is much
// slower) has been drawn since its ticks began, and BlitKernels::copyInPass of it within one pass
// where the form asks it, each distinct row once, the key's pixels as
// nothing drawn, whatever the number of pictures a screen shows. When the budget is
// short, the least recently drawn of the copies that neither this pass nor the one before drew,
// nor a draw since the kit's tick before the last, make room, and a picture finds none while all
// are in use: pictures that overflow the budget together leave the kept ones kept, rather than
// each pushing out the one a pass draws next, however many passes a frame takes. A
// picture goes when its pixels are freed; its copy goes when the kit's timers tick 0.3 s in which
// less than a sixteenth of the picture was drawn from it, and its memory goes back to the system at
// once: a screen at rest that redraws a small piece of a picture now and then keeps no copy of it.
// A picture none of which was drawn in such ticks counts as new again: a screen shown again draws
// each of its pictures once from the indexes. Once its ticks have been looked at, a picture is
// copied again only when twice the pixels of its distinct rows are drawn within them: a screen
// shown again that draws its pictures once and once more a while later copies only those whose
// rows repeat, for which a copy drawn from once costs fewer lookups than the draw.
#include <cstddef>
#include <cstdint>

#include "peg/pegblitkernels.h"
#include "peg/pegrecords.h"

namespace peg {

class PegRowCache {
public:
    // A screen's backgrounds and panels at 800 x 480 (the sewing screen's copies take some 820 kB).
    static constexpr size_t kDefaultBudget = size_t{1} << 20;

    // Draws rows first .. first + rows - 1 of the picture, pixels x0 .. x0 + count - 1, from its
    // copy into out (stride in pixels) when it is kept; answers whether it drew. Only pictures
    // that compactBitmap made indexed with an opaque palette are kept.
    static bool draw(const PegBitmap& bitmap, PegColour* out, size_t outStride, int32_t x0, int32_t count, int32_t rows,
                     int32_t first, const BlitKernels& kernels);
    // The pool frees or moves the pixels.
    static void forget(const void* pixels);

    // The screen's outermost pass ended.
    static void endPass();
    // One tick of the kit's timers (kTimerTickMs).
    static void tick();
    // A slide runs between the two (they nest): its steps draw the same strips of a screen over and
    // over for a while, so its draws count towards no copy and make none; the copies kept draw as
    // they do at rest and count for staying kept.
    static void beginSlide();
    static void endSlide();
    static bool slideRuns();
    static constexpr uint32_t kRestTicks = 6;  // the ticks after which the copies are looked at

    static void setBudget(size_t bytes);  // drops what no longer fits
    static size_t budget();
    static size_t used();    // bytes of the copies kept
    static size_t copies();  // copies made so far
};

}  // namespace peg
