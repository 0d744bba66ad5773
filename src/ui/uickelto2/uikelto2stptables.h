#pragma once
// The setup screens' bitmap getters, by index: the resource names that tools/uitables writes
// from data/ui/bitmaps-setup.txt (nullptr for the getter without a bitmap). Their tree's tables
// are declared with the sewing screens' (kSetupTables).
#include <cstdint>

namespace UICKelto2 {

extern const char* const kStpBitmapNames[];
extern const uint16_t kStpBitmapCount;

}  // namespace UICKelto2
