/*
 * Mounts a size-limited tmpfs for the object's lifetime and can fill it up.
 */
#include "support/smallvolume.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

SmallVolume::SmallVolume(const std::string& folder, std::size_t bytes) : folder_(folder) {
    ::mkdir(folder.c_str(), 0755);
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = ::geteuid() == 0 && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallVolume::~SmallVolume() {
    // MNT_DETACH takes the volume off the folder even while files on it are open.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void SmallVolume::fill() const {
    const int fd = ::open((folder_ + "/.filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    // Single bytes use up what is left once block writes fail.
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
}

}  // namespace testsupport
