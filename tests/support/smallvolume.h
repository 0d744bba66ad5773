#pragma once
// A small file system of its own (tmpfs) mounted on a folder while it lives, for
// tests of what a full device does to writes. Mounting needs root: without it,
// or where the system refuses, ok() is false and the test skips itself.
#include <cstddef>
#include <string>

namespace testsupport {

class SmallVolume {
public:
    // Makes the folder when it is missing; a volume of the given size.
    SmallVolume(const std::string& folder, std::size_t bytes);
    // Unmounts; what the volume held is gone with it.
    ~SmallVolume();
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    bool ok() const { return mounted_; }
    // Takes every free byte with one file, so that the next write finds no room.
    void fill() const;

private:
    std::string folder_;
    bool mounted_ = false;
};

}  // namespace testsupport
