#pragma once
// The setup screens' bitmap list: read, checked (each name once unless marked "again", one
// getter without a bitmap, 242 getters in all) and written as a constant table.
#include <cstdint>
#include <string>

#include "uitables.h"

namespace uitables {

constexpr int32_t kSetupBitmapGetters = 242;

// False with "name:line: reason" on the first fault.
bool generateSetupBitmaps(const Source& list, std::string& table, std::string& error);

}  // namespace uitables
