/*
 * Computes the protocol's two checksums and converts numbers to and from big-endian bytes held in
 * strings.
 */
#include "emmcmd/moduleprotocol.h"

#include <algorithm>

namespace EMMCmd::protocol {

uint8_t xorChecksum(const std::string& bytes, std::size_t from, std::size_t to) {
    uint8_t sum = 0;
    for (std::size_t i = from; i < std::min(to, bytes.size()); ++i) sum ^= byteAt(bytes, i);
    return sum;
}

uint8_t blockChecksum(const std::string& bytes) {
    uint32_t sum = 0;
    for (char c : bytes) sum += static_cast<uint8_t>(c);
    // The outer modulo turns 256 into 0 when the sum is already a multiple of 256. A sum of 300
    // gives 256 - 44 = 212, and 300 + 212 = 512.
    return static_cast<uint8_t>((256 - sum % 256) % 256);
}

void appendBigEndian(std::string& bytes, uint32_t value, std::size_t count) {
    // Counts down from the highest byte: 0x1234 with count 2 appends 0x12, then 0x34. The count
    // must not exceed 4, since a shift by 32 or more is undefined.
    for (std::size_t i = count; i-- > 0;) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t readBigEndian(const std::string& bytes, std::size_t index, std::size_t count) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A missing byte still shifts the value: the single byte 0x12 read with count 2 gives
        // 0x1200.
        value = (value << 8) | (index + i < bytes.size() ? byteAt(bytes, index + i) : 0u);
    }
    return value;
}

int16_t readSigned16(const std::string& bytes, std::size_t index) {
    // The bytes 0xFF 0xFE give -2.
    return static_cast<int16_t>(static_cast<uint16_t>(readBigEndian(bytes, index, 2)));
}

}  // namespace EMMCmd::protocol
