#pragma once
// The program's global allocation: every operator new/delete form is replaced
// and keeps a running count of the bytes in use.
#include <cstddef>
#include <cstdint>

namespace OSSI {

constexpr uint32_t kHeapBaseline = 12000000;      // bytes below this are not counted as used
constexpr uint32_t kHeapWarningLimit = 46000000;  // above this, every allocation calls the callback
constexpr uint32_t kHeapCapacity = 49000 * 1024;  // 50,176,000

// Called with (capacity, used) on every allocation while used is above the warning limit.
using LowMemoryCallback = void (*)(uint32_t capacity, uint32_t used);

// Installs the low-memory callback; null removes it.
void setLowMemoryCallback(LowMemoryCallback callback);

// Sum of the requested sizes of all live blocks (headers not counted), modulo 2^32.
uint32_t getAllocatedTotal();

// The part of the total above the baseline; 0 at or below it.
uint32_t getAllocatedUsed();

// A block as operator new gives it and counted alike, but with its bytes left as the heap had
// them: for a caller that constructs in it whatever it reads. Released by operator delete.
void* allocateUnfilled(std::size_t size);

}  // namespace OSSI
