#pragma once
// The fixed-data words of the EEPROM that scripts may read and write.
#include <cstdint>

namespace FSACmd {

inline constexpr int32_t kLastFixedDataAddress = 61;

inline bool isFixedDataAddress(int32_t address) { return address >= 0 && address <= kLastFixedDataAddress; }

}  // namespace FSACmd
