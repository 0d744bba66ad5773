#pragma once
// The sizes a host chooses on port 4: a request above them is refused before
// any of its work, with one Error trace line.
#include <cstdint>

namespace ADX {

// A file stored by "StoreFile" or sent by "LoadFile". The request's record, the
// body read from it and the bytes on their way to the device are each held
// once: about three times this stays well inside the heap.
constexpr uint32_t kMaxFileBytes = 4u * 1024u * 1024u;
// A request's frame body: a file and its fields (path, thumbnail, colour information).
constexpr uint32_t kMaxFrameBytes = kMaxFileBytes + 256u * 1024u;
// What is read of a larger body: the request's name and fields, to refuse it by them.
constexpr uint32_t kFrameHeadBytes = 64u * 1024u;

}  // namespace ADX
