/*
 * Shuts a socket down in both directions, on request or before the final close; negative
 * descriptors are skipped.
 */
#include "ucswin32/csockethandle.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace UCSWin32 {

CSocketHandle::~CSocketHandle() {
    if (fd_ < 0) return;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
}

void CSocketHandle::shutdown() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

}  // namespace UCSWin32
