#pragma once
// A file's bytes on their way between the host and a device: read from an
// object input in pieces of 2048 bytes, written to an object output unchanged.
#include <algorithm>
#include <cstddef>
#include <string>

#include "seri/iserializable.h"

namespace ADX {

class CDesignBytes : public SERI::ISerializable {
public:
    // owner names the holder in the traces; at most limit bytes are kept.
    CDesignBytes(std::string owner, std::size_t limit) : owner_(std::move(owner)), limit_(limit) {}
    // Appends what the streamer delivers; above the limit the bytes are dropped.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    const char* getName() override { return "CDesignData"; }
    // All bytes in one raw write, then a flush.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    const std::string& bytes() const { return bytes_; }
    // Room for the bytes a read is known to bring (at most the limit).
    void reserve(std::size_t bytes) { bytes_.reserve(std::min(bytes, limit_)); }
    std::size_t size() const { return bytes_.size(); }
    bool isTooLarge() const { return tooLarge_; }

private:
    std::string owner_;
    std::string bytes_;
    std::size_t limit_;
    bool tooLarge_ = false;
};

}  // namespace ADX
