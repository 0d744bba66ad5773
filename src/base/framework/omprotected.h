#pragma once
// A lock object for shared tables, and its scoped guard.

class OMOSMutex;

class OMProtected {
public:
    OMProtected();                           // with its mutex
    explicit OMProtected(OMOSMutex* mutex);  // takes the mutex over; none: create it later
    ~OMProtected();
    OMProtected(const OMProtected&) = delete;
    OMProtected& operator=(const OMProtected&) = delete;

    void createMutex();  // when it has none yet
    void lock() const;
    void unlock() const;

private:
    OMOSMutex* mutex_;
};

template <class T>
class OMResourceGuard {
public:
    explicit OMResourceGuard(const T& resource) : resource_(resource) { resource_.lock(); }
    ~OMResourceGuard() { resource_.unlock(); }
    OMResourceGuard(const OMResourceGuard&) = delete;
    OMResourceGuard& operator=(const OMResourceGuard&) = delete;

private:
    const T& resource_;
};
