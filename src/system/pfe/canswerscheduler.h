#pragma once
// Answers of an emulated peripheral that come later: each is delivered to the
// line's receive side once its delay has passed after the one before it, from
// a message timer on the thread that made the scheduler (the emulator's), so
// neither the machine's writing thread nor the network lock waits for it.
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "msgi/cmsgtimer.h"
#include "pfe/cuartoutputpoint.h"

namespace PFE {

class CAnswerScheduler : public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr uint32_t kTickMs = 10;

    explicit CAnswerScheduler(CUartOutputPoint::CStreamReader& reader) : reader_(reader) {}
    ~CAnswerScheduler() override;

    // From any thread: delivers bytes at least delayMs after the previous
    // scheduled answer (or after now when none waits), in order.
    void schedule(uint32_t delayMs, const std::string& bytes);
    size_t waiting();
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

private:
    struct Entry {
        int64_t remainingMs;
        std::string bytes;
    };
    std::mutex mutex_;
    std::deque<Entry> queue_;
    CUartOutputPoint::CStreamReader& reader_;
};

}  // namespace PFE
