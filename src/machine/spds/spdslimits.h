#pragma once
// The sizes of the serial protocol on the wire and in memory.
#include <cstddef>
#include <cstdint>

namespace SPDS {

constexpr int32_t kHeaderSize = 7;
// A datagram, header included, on every port but the tunnel port.
constexpr int32_t kMaxDatagram = 1893;
// A datagram on the tunnel port: it carries one whole datagram of another port.
constexpr int32_t kMaxTunnelDatagram = 1900;
constexpr uint8_t kTunnelPort = 89;
// The bytes from which no further datagram joins one send of the "Main" context.
constexpr std::size_t kMainBatchBytes = 64 * 1024;
constexpr uint8_t kControlPort = 0;
// The largest length a received header may state (above it the connection is closed).
constexpr uint32_t kMaxHeaderLength = 1893;
constexpr uint32_t kMaxTunnelHeaderLength = 1900;
// The bytes of one record on a port whose owner sets no limit of its own, and
// the most an owner may set; the complete records waiting at a port hold at
// most its record limit together.
constexpr int32_t kDefaultRecordBytes = 1024 * 1024;
constexpr int32_t kMaxRecordBytes = 16 * 1024 * 1024;
// What an owner that keeps heads gets of a record above its limit, unless it asks for another size.
constexpr int32_t kRecordHeadBytes = 64 * 1024;
// What a waiting record costs beyond its bytes (its reader and its place in the queue): the
// waiting room counts it, so that a stream of tiny records is bounded as well.
constexpr int32_t kRecordCostBytes = 128;
// An owner that keeps heads gets a record that the waiting room cannot take as this many of its
// first bytes (its name and fields, to refuse it by), at most this many such records at a time;
// a host that sends more without taking its answers loses the connection.
constexpr int32_t kNoRoomHeadBytes = 4 * 1024;
constexpr int32_t kMostNoRoomRecords = 256;

}  // namespace SPDS
