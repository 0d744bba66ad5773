#pragma once
// The embroidery screens' tables that tools/uitables writes from data/ui/bitmaps-embroidery.txt
// and data/ui/looks-embroidery.txt: the bitmap names with their lookup order and the looks in
// the record form of the sewing screens' looks, applied by the same interpreter.
#include <cstdint>

#include "uickelto2/uikelto2sewtables.h"

namespace UICKelto2 {

extern const char* const kEbyBitmapNames[];
extern const bool kEbyBitmapOpaque[];      // no transparent colour
extern const uint16_t kEbyBitmapByName[];  // indices in the names' order
extern const uint16_t kEbyBitmapCount;
extern const SewLookItem kEbyLookItems[];
extern const SewLookRow kEbyLookRows[];  // in the builder's order of first use
extern const uint16_t kEbyLookByName[];  // indices in the names' order
extern const uint16_t kEbyLookCount;
extern const uint16_t kEbyLookCalls;  // the widgets the looks serve, all told

}  // namespace UICKelto2
