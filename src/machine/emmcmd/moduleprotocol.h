#pragma once
// Byte rules of the embroidery module's protocol: checksums and big-endian
// numbers. Bytes are the characters of a std::string, 0 to 255.
#include <cstddef>
#include <cstdint>
#include <string>

namespace EMMCmd::protocol {

constexpr uint8_t kAck = 0x06;
constexpr uint8_t kRefuse = 0x15;

inline uint8_t byteAt(const std::string& bytes, std::size_t index) { return static_cast<uint8_t>(bytes[index]); }

// XOR of the bytes in [from, to) (to clamped to the size).
uint8_t xorChecksum(const std::string& bytes, std::size_t from = 0, std::size_t to = std::string::npos);
// The two's complement of the sum of the bytes: the bytes and it add up to 0 modulo 256.
uint8_t blockChecksum(const std::string& bytes);
// Appends the low count bytes of value, most significant first.
void appendBigEndian(std::string& bytes, uint32_t value, std::size_t count);
// The count bytes from index on as an unsigned number, most significant first;
// bytes beyond the end count as 0.
uint32_t readBigEndian(const std::string& bytes, std::size_t index, std::size_t count);
// Two bytes from index on as a signed 16-bit number (two's complement).
int16_t readSigned16(const std::string& bytes, std::size_t index);

}  // namespace EMMCmd::protocol
