#pragma once
// Re-entrant mutex on the platform layer.
#include "framework/omosmutex.h"
#include "platform/recursivemutex.h"

class LinuxMutex : public OMOSMutex {
public:
    void lock() override { mutex_.lock(); }
    void unlock() override { mutex_.unlock(); }

private:
    platform::RecursiveMutex mutex_;
};
