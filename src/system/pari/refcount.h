#pragma once
// The reference counts of variants and parameters change under the process-wide
// counting lock of the operating-system service table.
#include <atomic>
#include <cstdint>

namespace PARI {

uint32_t countUp(std::atomic<uint32_t>& count);
uint32_t countDown(std::atomic<uint32_t>& count);

}  // namespace PARI
