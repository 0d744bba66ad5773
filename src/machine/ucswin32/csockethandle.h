#pragma once
// A socket descriptor shared by the channel and the work queued on its workers.
// Shutting it down ends the blocked calls on it; the descriptor is closed when
// the last holder lets go, so a number is never reused while work still names it.
namespace UCSWin32 {

class CSocketHandle {
public:
    explicit CSocketHandle(int fd) : fd_(fd) {}
    ~CSocketHandle();
    CSocketHandle(const CSocketHandle&) = delete;
    CSocketHandle& operator=(const CSocketHandle&) = delete;

    int get() const { return fd_; }
    // Both directions: a blocked accept, recv or send returns.
    void shutdown();

private:
    int fd_;
};

}  // namespace UCSWin32
