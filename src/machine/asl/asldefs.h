#pragma once
// Bytes of the foot's wire protocol.
#include <cstdint>

namespace ASL {

constexpr uint8_t kAck = 0x06;

}  // namespace ASL
