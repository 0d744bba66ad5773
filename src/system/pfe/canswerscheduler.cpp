/*
 * Queues delayed answers and hands them to the stream reader from a periodic timer that runs only
 * while entries wait. The mutex guards both the queue and the decision to start or stop the timer.
 */
#include "pfe/canswerscheduler.h"

namespace PFE {

CAnswerScheduler::~CAnswerScheduler() {
    std::lock_guard<std::mutex> guard(mutex_);
    stop();
    queue_.clear();
}

void CAnswerScheduler::schedule(uint32_t delayMs, const std::string& bytes) {
    std::lock_guard<std::mutex> guard(mutex_);
    // One tick more: the first tick may come at any moment of the running one.
    queue_.push_back({static_cast<int64_t>(delayMs) + kTickMs, bytes});
    if (!isRunning()) startPeriodic(kTickMs);
}

size_t CAnswerScheduler::waiting() {
    std::lock_guard<std::mutex> guard(mutex_);
    return queue_.size();
}

void CAnswerScheduler::onMsgTimer(const MSGI::CMsgTimer&) {
    std::lock_guard<std::mutex> guard(mutex_);
    // Only the front entry counts down, which makes each delay relative to the answer before it. A
    // delay of 25 starts at 35 and goes out on the fourth tick (25, 15, 5, -5).
    if (!queue_.empty()) queue_.front().remainingMs -= kTickMs;
    // A new front still has at least kTickMs left, so one tick delivers at most one answer.
    while (!queue_.empty() && queue_.front().remainingMs <= 0) {
        const std::string bytes = std::move(queue_.front().bytes);
        queue_.pop_front();
        reader_.deliver(bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    if (queue_.empty()) stop();
}

}  // namespace PFE
