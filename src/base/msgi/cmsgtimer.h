#pragma once
// The timer message and the timer receiver: a receiver ticked once or
// periodically, on its own thread, by the framework's tick.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"

namespace MSGI {

class CMsgTimer : public IMessage {
public:
    class CMsgTimerReceiver : public IMsgReceiver {
    public:
        CMsgTimerReceiver();
        // Stops the timer, then leaves as every receiver does.
        ~CMsgTimerReceiver() override;

        // Ticks every interval (rounded down to whole ticks, at least one);
        // starting a running timer, or an interval of more than 0xFFFF ticks, is fatal.
        void startPeriodic(uint32_t intervalMs);
        void startSingleShot(uint32_t intervalMs);
        // A tick already queued is then dropped without calling the handler.
        void stop();
        bool isRunning() const { return entryIndex_.load() >= 0; }
        bool isPending() const { return pending_.load(); }
        // Any thread: while resting, the ticks are not posted (the handler has nothing to do
        // with them) and the thread sleeps; the period keeps its phase.
        void setResting(bool resting) { resting_.store(resting); }
        bool isResting() const { return resting_.load(); }

        // Table side, under its lock: posts a tick unless one is still pending.
        void onTick(CMsgTimer* message);
        // Receiver thread: calls the handler while the timer still runs.
        void receive(IMessage* message) override;
        virtual void onMsgTimer(const CMsgTimer& message) = 0;

        // Microseconds since the last tick was posted.
        int64_t getTimeSinceTick() const;

    private:
        void start(uint32_t intervalMs, bool singleShot);

        std::atomic<bool> singleShot_{false};
        std::atomic<bool> pending_{false};
        std::atomic<bool> resting_{false};
        std::atomic<int32_t> entryIndex_{-1};
        std::atomic<int64_t> tickTimeStamp_{0};
    };

    CMsgTimer() = default;

    const char* getClassName() override { return "CMsgTimer"; }
    // The timer message is never streamed nor sent through a channel: both are fatal.
    void describeAttributes(SERI::ISerContext& context) override;
    IMsgChannel* getChannel() override;
    void accept(IMsgReceiver* receiver) override;

    // Prepares the timer table; only the first call does anything.
    static void initTimers();

    // The class pool of 8 blocks.
    static void* operator new(std::size_t size);
    static void operator delete(void* address);
};

}  // namespace MSGI
