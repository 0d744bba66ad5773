/*
 * Calls back once per period from the tick source's thread. The constructor starts the source and
 * the destructor stops it, so the callback's parameter must stay valid until destruction finishes.
 */
#pragma once
// The periodic tick timer, on the platform's tick source.
#include <atomic>
#include <memory>

#include "framework/iexfticktimerfactory.h"
#include "framework/omostimer.h"

namespace platform {
class TickSource;
}

class LinuxTimer : public OMOSTimer {
public:
    LinuxTimer(int32_t tickMs, OMTickCallback callback, void* parameter);
    ~LinuxTimer() override;
    void setAffinity(uint32_t) override {}

private:
    void onTick();

    OMTickCallback callback_;
    void* parameter_;
    // Once set it stays set, so later ticks return at once.
    std::atomic<bool> stopped_{false};
    std::unique_ptr<platform::TickSource> source_;
};
